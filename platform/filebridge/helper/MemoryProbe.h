// Whether this process can take so much more memory now, asked of the system rather than reckoned from
// what the process believes it has.
#pragma once

#include <cstdint>

namespace filebridge {

// A mapping of `bytes` is made and given back untouched, the way a large allocation is served, so that
// every bound the system keeps on the process answers: its address space, its data, the machine's
// commit limit. Nothing is touched, so nothing is paged in. True for zero bytes.
bool CanTakeMemory(std::uint64_t bytes);

}  // namespace filebridge
