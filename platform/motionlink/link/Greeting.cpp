// Packing and reading the answer to the greeting.
#include "Greeting.h"

#include "Archive.h"
#include "Crc32.h"
#include "Payload.h"

namespace motionlink::link {
namespace {

constexpr std::size_t kAnnouncementBytes = 12;

std::uint32_t AnnouncementCheck(std::uint32_t features) {
    return Crc32(Pack(kFeaturesMark, features));
}

}  // namespace

std::vector<std::uint8_t> PackGreeting(const Greeting& greeting) {
    if (!greeting.features) {
        return Pack(greeting.boardVersion);
    }
    return Pack(greeting.boardVersion, kFeaturesMark, *greeting.features, AnnouncementCheck(*greeting.features));
}

std::optional<Greeting> ParseGreeting(std::span<const std::uint8_t> payload) {
    Greeting greeting;
    try {
        platform::Archive archive = platform::Archive::ForLoadingView(payload);
        greeting.boardVersion = archive.ReadString();
        if (archive.Remaining() != kAnnouncementBytes) {
            return greeting;
        }
        const std::uint32_t mark = archive.ReadU32();
        const std::uint32_t features = archive.ReadU32();
        const std::uint32_t check = archive.ReadU32();
        if (mark == kFeaturesMark && check == AnnouncementCheck(features)) {
            greeting.features = features;
        }
    } catch (const platform::ArchiveError&) {
        return std::nullopt;
    }
    return greeting;
}

}  // namespace motionlink::link
