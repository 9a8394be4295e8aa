// The strict reading of a job: whether some bytes are exactly one whole job, as the encoder writes it.
// The decoder is lenient on purpose (the preview shows what it can of a damaged file); a machine must
// never be handed bytes that are less or more than one job, so every road to the controller asks this.
#pragma once

#include <cstdint>
#include <span>

namespace jobscan {

// True when the stored bytes (a job file's, before the byte transform) are a sequence of whole
// commands that ends with the end command at the very last byte: every command starts with an opcode
// that the format knows (the reader's and the ones it skips), a prefix opcode carries a known selector,
// each command has exactly its operand bytes, all of them 0x00..0x7F, and the first group of every
// absolute number holds no more than its four bits. The job must also open as every job the writer
// makes opens (the reference point, absolute processing or not, the start of processing) and set a
// speed and a power before its first cut. Empty bytes are no job; neither is an end command alone.
bool IsWholeJob(std::span<const std::uint8_t> storedBytes);

}  // namespace jobscan
