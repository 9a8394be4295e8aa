// Jobs and transfers for the link's tests, done the way the program's download and upload do them.
#pragma once

#include "JobSink.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace motionlink::testing {

// Writes a job through the encoder into the sink (null: the open connection): a header, then `cuts`
// square cuts of 10 mm at `speedMmPerS`, then block and file end. Returns the first non-zero status.
// The squares lie 12 mm apart in rows of 25 and blocks of 16 rows, which a long job cuts over and over,
// so that a job of any length stays on a field of 298 x 190 mm up and right of the head and goes on
// every machine of the tests.
std::uint16_t WriteSampleJob(JobSink* sink, int cuts, double speedMmPerS);

// Writes the bytes to the open connection in pieces of 1 KB, as the program's job writer hands them
// over. Returns the first non-zero status; the last pieces may still be in flight.
std::uint16_t WriteToPortInPieces(std::span<const std::uint8_t> bytes);

// The stored bytes of that job, as a job file would hold them.
std::vector<std::uint8_t> SampleJobBytes(int cuts, double speedMmPerS);

// The bytes of a file, such as a job the emulator kept; empty when it cannot be read.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path);

// One axis move as Zint_wAxisMove writes it: axis 1 X, 2 Y, 3 Z, 4 U; mode 0 to the distance as a
// machine position, 1 the same with the laser on, 2 by the distance, 3 the same with the laser on.
struct AxisMoveStep {
    std::uint32_t axis = 3;
    double distanceMm = 0.0;
    std::uint32_t mode = 2;
};

// The stored bytes of a small whole job run from the head: a 10 mm square cut at (10, 10), then the
// axis move.
std::vector<std::uint8_t> AxisMoveJobBytes(const AxisMoveStep& step);

// A whole job of exactly `bytes` bytes (at least 5): the writer's opening, then, when there is room, a
// speed, a power and cuts to random points near and far, while the longest of them still fits, then
// one-byte block ends and the end command. Its bytes take most values, as arbitrary content would, yet
// the transfer roads take it, since it is one whole job and its cuts keep to a field of 300 x 200 mm
// up and right of the head, on any machine of the tests.
std::vector<std::uint8_t> WholeJobOfSize(std::size_t bytes);

// `size` bytes in which every byte value occurs, as arbitrary job file content.
std::vector<std::uint8_t> PatternBytes(std::size_t size);

// Opens the controller at loopback (or, with `serialPort`, on that COM port), stores the bytes as a
// document in pieces of 1024 bytes, closes. The first failing status, of the writes or of the close
// that ends the transfer.
std::uint16_t DownloadDocument(const std::string& name, const std::vector<std::uint8_t>& bytes,
                               std::uint16_t serialPort = 0);

// Copies a stored document page by page over the open connection and drops the page-0 header up to the
// byte that Zint_UBCmd turns into 0. The status of the first failing call lands in `status`.
std::vector<std::uint8_t> UploadDocument(std::uint16_t number, std::uint16_t& status);

}  // namespace motionlink::testing
