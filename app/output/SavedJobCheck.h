// A job saved as a job file is held to the machine before it is saved, as a job sent or stored is: the
// file runs later, from wherever the head then stands, so it must at least fit on the machine where its
// own settings lay it. Saving needs no controller, so the travel is the one last known.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Empty when the job of these stored bytes, to be saved as `path`, keeps the head on the machine's travel
// as last known; else the refusal that says nothing was saved and what helps.
std::string SavedJobRefusalText(std::span<const std::uint8_t> storedBytes, const std::string& path);
