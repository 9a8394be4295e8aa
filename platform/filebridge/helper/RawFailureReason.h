// The words a person is shown for each of LibRaw's error codes.
#pragma once

#include <string>

namespace filebridge {

std::string RawFailureReason(int libRawError);

}  // namespace filebridge
