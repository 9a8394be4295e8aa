// Loading text files into the text store. Before the store found sections and keys through hash maps,
// each "[section]" line scanned every section held and each "key=value" line every key of its section,
// so loading grew with the square of the file (release build): 80,000 sections (1.2 MB) took 15.7 s,
// 160,000 sections 49 s, and 160,000 keys in one section 33 s. The goal is at least 50 times faster at
// 160,000, and at most 12 times longer from 16,000 to 160,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TextStore.h"

namespace {

std::filesystem::path WriteInput(const std::string& name, const std::string& content) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

// One key per section, as a language file holds many small sections.
std::string ManySections(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "[S" + std::to_string(i) + "]\r\nk=v\r\n";
    }
    return text;
}

std::string ManyKeysInOneSection(int count) {
    std::string text = "[Param]\r\n";
    for (int i = 0; i < count; ++i) {
        text += "K";
        text += std::to_string(i);
        text += "=12.5\r\n";
    }
    return text;
}

template <std::string (*Make)(int)>
void Load(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string content = Make(count);
    const std::filesystem::path file =
        WriteInput("textstore-bench-" + std::to_string(count) + ".ini", content);
    for (auto _ : state) {
        CTextStore store;
        benchmark::DoNotOptimize(store.LoadIni(file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(content.size()));
    std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(Load<ManySections>)->Name("LoadSections")->Arg(16000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(Load<ManyKeysInOneSection>)
    ->Name("LoadKeysInOneSection")
    ->Arg(16000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond);
