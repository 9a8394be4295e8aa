// Reads one picture file the way the import reads it, with this process's address space bound to what
// it holds once the file is read and a given headroom, and prints what came of it. Built without the
// sanitizers: their shadow memory takes more address space than any such bound leaves, so a sanitized
// test cannot bound its own.
// usage: filebridge-capped-picture-import FILE HEADROOM_MB
// prints "imported W H", or "refused KIND W H NEEDED_BYTES" and the reason on the next line (KIND 0 for a
// refused file, 1 for a picture beyond the limit, 2 for one beyond the memory the process can have).
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "DibView.h"
#include "DrawingCollector.h"
#include "PictureReader.h"

namespace {

// The address space this process takes now, in bytes; -1 when the system does not say.
std::int64_t AddressSpaceBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) {
            std::int64_t kilobytes = -1;
            std::istringstream(line.substr(7)) >> kilobytes;
            return kilobytes < 0 ? -1 : kilobytes * 1024;
        }
    }
    return -1;
}

int Imported(filebridge::DrawingCollector& out) {
    for (const std::unique_ptr<CFileDraw>& record : out.TakeRecords()) {
        if (record->type != CFileDraw::kBitmap) {
            continue;
        }
        const std::optional<platform::DibView> view = static_cast<const CFileDib&>(*record).dib.View();
        if (view) {
            std::printf("imported %d %d\n", view->Width(), view->Height());
            return 0;
        }
    }
    std::printf("imported nothing\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: filebridge-capped-picture-import FILE HEADROOM_MB\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    const std::string bytes = std::move(read).str();
    const std::int64_t held = AddressSpaceBytes();
    if (!file || held < 0) {
        std::fprintf(stderr, "cannot read %s or this process's address space\n", argv[1]);
        return 2;
    }
    const auto bound = static_cast<rlim_t>(held + std::stoll(argv[2]) * (1LL << 20));
    const rlimit limit{bound, bound};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
        std::perror("setrlimit");
        return 2;
    }
    filebridge::DrawingCollector out;
    if (filebridge::ReadPicture(bytes, out)) {
        return Imported(out);
    }
    const filebridge::PictureRefusal& refusal = out.PictureRefused();
    std::printf("refused %d %lld %lld %llu\n%s\n", static_cast<int>(refusal.kind),
                static_cast<long long>(refusal.width), static_cast<long long>(refusal.height),
                static_cast<unsigned long long>(refusal.neededBytes), out.Failure().c_str());
    return 0;
}
