// The parameter library with 5,000 sets: the dialog's opening (the file read into the item store, the
// list filled, the dialog shown) beside the item store reading the same file alone, and one set saved
// from the dialog's library beside an atomic write of the bytes that save leaves in the file, and the same
// save into a shared library behind a link, under its lock. The goals are ratios: opening at most 1.5
// times the read, saving at most twice the plain write, and the lock adding little to a save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "AtomicFile.h"
#include "CadVectorLayer.h"
#include "LoaderHolder.h"
#include "ParamLibDlg.h"
#include "ParamLibrary.h"

namespace {

constexpr int kSets = 5000;

// The run's own program folder, removed when the run ends: the library it holds is megabytes.
const std::filesystem::path& ProgramHome() {
    static const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("param-lib-bench-" + std::to_string(::getpid()));
    return home;
}

void RemoveProgramHome() {
    std::error_code error;
    std::filesystem::remove_all(ProgramHome(), error);
}

// One application for the whole run, offscreen, over a program folder of its own.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "ParamLibBench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        const std::filesystem::path& home = ProgramHome();
        std::filesystem::create_directories(home);
        std::atexit(RemoveProgramHome);
        setenv("CUTRIX_HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    (void)application;
}

// A vector cut layer with values in every number form the file holds.
CCadVectorLayer& EditedLayer() {
    static CCadVectorLayer layer;
    static const bool made = [] {
        layer.BeginEdit();
        layer.editCommonParams.COM_Speed = 12.5;
        layer.editCommonParams.COM_Pmax1 = 65.5;
        layer.editVectorParams.COM_WorkType = VectorLayerParams::kCut;
        return true;
    }();
    (void)made;
    return layer;
}

std::string ReadText(const std::filesystem::path& file) {
    const auto bytes = platform::ReadWholeFile(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Param.lib of kSets sets, each the section the library itself writes for the edited layer under its
// own name; written once per run.
const std::filesystem::path& LargeLibrary() {
    static const std::filesystem::path file = [] {
        EnsureApplication();
        const std::filesystem::path path = GetParamLibPath();
        std::filesystem::remove(path);
        CLoaderHolder store;
        ParamLibrary library(store, path);
        library.Open();
        const std::string pattern = "Set pattern";
        if (library.Save(pattern, "cut, 12.5 mm/s", EditedLayer()) != ParamLibrary::Written::Done) {
            std::fprintf(stderr, "the pattern set could not be saved\n");
            std::abort();
        }
        const std::string section = ReadText(path);
        std::string text;
        char name[32];
        for (int index = 0; index < kSets; ++index) {
            std::snprintf(name, sizeof name, "Set %05d", index);
            std::string copy = section;
            copy.replace(copy.find(pattern), pattern.size(), name);
            text += copy;
        }
        if (!platform::WriteFileAtomically(path, text)) {
            std::abort();
        }
        return path;
    }();
    return file;
}

void BM_ItemStoreReadsTheLibrary(benchmark::State& state) {
    const std::filesystem::path& file = LargeLibrary();
    for (auto _ : state) {
        CLoaderHolder store;
        benchmark::DoNotOptimize(store.LoadItemFile(file));
    }
}
BENCHMARK(BM_ItemStoreReadsTheLibrary)->Unit(benchmark::kMillisecond);

void BM_ParamLibDialogOpens(benchmark::State& state) {
    LargeLibrary();
    for (auto _ : state) {
        CParamLibDlg dialog(nullptr);
        dialog.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ParamLibDialogOpens)->Unit(benchmark::kMillisecond);

// One more set saved over and over under the same name: the store and the file keep their size.
void BM_LibrarySavesOneSet(benchmark::State& state) {
    LargeLibrary();
    CLoaderHolder store;
    ParamLibrary library(store, GetParamLibPath());
    library.Open();
    for (auto _ : state) {
        benchmark::DoNotOptimize(library.Save("One more", "saved again", EditedLayer()));
    }
}
BENCHMARK(BM_LibrarySavesOneSet)->Unit(benchmark::kMillisecond);

// The same save into the shop's shared library, which the link in another program folder leads to: the
// lock beside it is made and given back, and the shared library is read for the check, under it.
void BM_SharedLibrarySavesOneSetUnderItsLock(benchmark::State& state) {
    const std::filesystem::path shop = ProgramHome() / "shop";
    const std::filesystem::path shared = shop / "materials.lib";
    const std::filesystem::path link = ProgramHome() / "other-machine" / "Param.lib";
    std::filesystem::create_directories(shop);
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::remove(link);
    if (!platform::WriteFileAtomically(shared, ReadText(LargeLibrary()))) {
        std::abort();
    }
    std::filesystem::create_symlink(shared, link);
    CLoaderHolder store;
    ParamLibrary library(store, link);
    library.Open();
    for (auto _ : state) {
        benchmark::DoNotOptimize(library.Save("One more", "saved again", EditedLayer()));
    }
}
BENCHMARK(BM_SharedLibrarySavesOneSetUnderItsLock)->Unit(benchmark::kMillisecond);

void BM_AtomicWriteOfTheSameBytes(benchmark::State& state) {
    LargeLibrary();
    {
        CLoaderHolder store;
        ParamLibrary library(store, GetParamLibPath());
        library.Open();
        library.Save("One more", "saved again", EditedLayer());
    }
    const std::string bytes = ReadText(GetParamLibPath());
    const std::filesystem::path copy = std::filesystem::path(GetParamLibPath()).replace_filename("copy.lib");
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::WriteFileAtomically(copy, bytes));
    }
    std::filesystem::remove(copy);
}
BENCHMARK(BM_AtomicWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
