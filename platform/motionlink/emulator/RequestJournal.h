// What the emulated controller was asked, in the order it was asked: one entry per request it handled
// (a repeated request that it answers again from its last answer is not a new entry). Tests read it to
// see which calls a program made, in which order and with which values.
#pragma once

#include "Params.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace motionlink::emulator {

// A parameter request, read from its payload.
struct ParamRequest {
    bool isSet = false;
    link::ParamId id{};
    std::uint16_t index = 0;
    std::vector<std::uint8_t> value;  // the bytes a set sends; empty for a get
};

// An axis move request, read from its payload.
struct AxisMoveRequest {
    std::uint32_t axis = 0;  // 1 X, 2 Y, 3 Z, 5 X and Y
    double distanceMm = 0.0;
    std::uint32_t mode = 0;  // 0, 1 from the origin; 2, 3 from the head; odd with the laser on
    bool operator==(const AxisMoveRequest&) const = default;
};

// The axis move a kAxisMove payload asks for; nothing for a payload too short to hold one.
std::optional<AxisMoveRequest> ReadAxisMove(const std::vector<std::uint8_t>& payload);

struct JournalEntry {
    std::uint16_t command = 0;
    std::vector<std::uint8_t> payload;  // empty for data chunks, whose bytes the journal does not keep
    std::uint16_t status = 0;           // the answer's status

    // The parameter request, for kGetParam and kSetParam; nothing for every other request.
    std::optional<ParamRequest> Param() const;
    // The axis move, for kAxisMove; nothing for every other request.
    std::optional<AxisMoveRequest> AxisMove() const;
};

class RequestJournal {
  public:
    // An emulator left running for hours keeps only its latest requests.
    static constexpr std::size_t kMaxEntries = 1 << 16;

    void Add(JournalEntry entry);
    std::vector<JournalEntry> Entries() const { return {entries_.begin(), entries_.end()}; }

  private:
    std::deque<JournalEntry> entries_;
};

}  // namespace motionlink::emulator
