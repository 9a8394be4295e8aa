// What the benchmark program holds on its heap: every operator new and delete of the program, its
// libraries included, is counted, so that a benchmark can tell how much memory an operation takes at
// its peak beside what was held before it began.
#pragma once

#include <cstdint>

namespace bench {

// Bytes allocated through operator new and not yet deleted.
std::int64_t HeapBytesNow();
// The most HeapBytesNow has been since the last ResetHeapPeak.
std::int64_t HeapBytesPeak();
void ResetHeapPeak();

// The process's resident memory now, and the most it has been since the last ResetResidentPeak (0 where
// the system does not tell).
std::int64_t ResidentBytesNow();
std::int64_t ResidentBytesPeak();
void ResetResidentPeak();

}  // namespace bench
