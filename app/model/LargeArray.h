// Arrays with an entry per element of a drawing, which run to megabytes for a large one: kept in huge
// pages, their fresh memory is faulted in 512 times less often.
#pragma once

#include <vector>

#include "HugePageSlab.h"

template <typename T>
using LargeArray = std::vector<T, HugePageAllocator<T>>;
