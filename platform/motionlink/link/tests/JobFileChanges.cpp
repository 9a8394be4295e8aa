// What becomes of a job file between its check and its send.
#include "JobFileChanges.h"

#include "ByteTransform.h"
#include "TestJobs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace motionlink::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Overwrite(const std::filesystem::path& file, const Bytes& bytes, std::ios::openmode mode) {
    std::fstream inPlace(file, mode | std::ios::out | std::ios::binary);
    inPlace.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The first operand byte from the middle of the piece between `start` and `end` on, made a number one
// step off: the commands keep their places, so the job stays one whole job.
void ChangeOneOperand(const std::filesystem::path& file, std::uint64_t start, std::uint64_t end) {
    const std::uint64_t from = start + (end - start) / 2;
    std::fstream inPlace(file, std::ios::in | std::ios::out | std::ios::binary);
    inPlace.seekg(static_cast<std::streamoff>(from));
    for (std::uint64_t at = from; at < end; ++at) {
        const int stored = inPlace.get();
        ASSERT_NE(stored, EOF);
        const std::uint8_t opcode = OpcodeByteFromStored(static_cast<std::uint8_t>(stored));
        if (opcode < 0x80) {
            inPlace.seekp(static_cast<std::streamoff>(at));
            inPlace.put(static_cast<char>(StoredByteFromOpcode(opcode ^ 0x01)));
            return;
        }
    }
    FAIL() << "no operand between bytes " << from << " and " << end;
}

bool ChangesInPlace(JobFileChange change) {
    return change != JobFileChange::kNone && change != JobFileChange::kRenamedOver &&
           change != JobFileChange::kPipe && change != JobFileChange::kRemoved;
}

}  // namespace

Bytes FarJobBytes() {
    return AxisMoveJobBytes({1, 5000.0, 2});
}

void ChangeJobFile(JobFileChange change, const std::filesystem::path& file,
                   std::span<const std::uint64_t> pieceEnds) {
    ASSERT_FALSE(pieceEnds.empty());
    const std::uint64_t checkedBytes = pieceEnds.back();
    const Bytes checked = ChangesInPlace(change) ? ReadBytes(file) : Bytes{};
    switch (change) {
        case JobFileChange::kNone:
            break;
        case JobFileChange::kShorterInPlace: {
            const Bytes far = FarJobBytes();
            ASSERT_LT(far.size(), checkedBytes);
            Overwrite(file, far, std::ios::trunc);
            break;
        }
        case JobFileChange::kLongerInPlace:
            Overwrite(file, WholeJobOfSize(2 * checkedBytes), std::ios::trunc);
            break;
        case JobFileChange::kSameLengthInPlace:
            Overwrite(file, WholeJobOfSize(checkedBytes), std::ios::in);
            break;
        case JobFileChange::kFirstPiece:
            ChangeOneOperand(file, 0, pieceEnds[0]);
            break;
        case JobFileChange::kSeventhPiece:
            ASSERT_EQ(pieceEnds.size(), 14u);
            ChangeOneOperand(file, pieceEnds[5], pieceEnds[6]);
            break;
        case JobFileChange::kRenamedOver: {
            const std::filesystem::path other = file.string() + ".other";
            Overwrite(other, WholeJobOfSize(checkedBytes), std::ios::trunc);
            std::filesystem::rename(other, file);
            break;
        }
        case JobFileChange::kPipe:
            std::filesystem::remove(file);
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            break;
        case JobFileChange::kRemoved:
            std::filesystem::remove(file);
            break;
    }
    if (ChangesInPlace(change)) {
        ASSERT_TRUE(ReadBytes(file) != checked) << "the change left the checked bytes";
    }
}

}  // namespace motionlink::testing
