// What the import benchmarks share: an import carried to the window as the frame carries it, the
// reader's part of it alone, and the plain read beneath both.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

class CCadMgr;
struct FileParaSettings;

namespace bench {

// The file library's import of the file and the import worker's placement of what it read into the
// manager's drawing under the settings. False, with the benchmark's error set, when either step fails.
bool ImportAndPlace(benchmark::State& state, CCadMgr& manager, const std::string& path,
                    FileParaSettings settings);

// Times, per iteration: the file library's import of the file, the placement with the import worker
// under the default file settings, the centring with the zoom, and the view's one paint of the drawing on
// a 1920 x 1080 canvas that the zoom and the frame's refresh ask for. The drawing is freed untimed.
void ImportUntilShown(benchmark::State& state, const std::string& path);

// Times the file library's import of the file into records alone, the reader's parse without placement
// or drawing; freeing the records is the caller's work and is not timed.
void ImportRecords(benchmark::State& state, const std::string& path);

// Times reading the file's bytes into memory, the least any import does.
void PlainRead(benchmark::State& state, const std::string& path);

}  // namespace bench
