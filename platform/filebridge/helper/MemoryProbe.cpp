#include "MemoryProbe.h"

#include <sys/mman.h>

#include <cstddef>
#include <limits>

namespace filebridge {

bool CanTakeMemory(std::uint64_t bytes) {
    if (bytes == 0) {
        return true;
    }
    if (bytes > std::numeric_limits<std::size_t>::max()) {
        return false;
    }
    const auto size = static_cast<std::size_t>(bytes);
    void* taken = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (taken == MAP_FAILED) {
        return false;
    }
    ::munmap(taken, size);
    return true;
}

}  // namespace filebridge
