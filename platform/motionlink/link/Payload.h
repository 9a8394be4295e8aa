// Packing request and answer payloads with the bounded archive, on both ends of the link.
#pragma once

#include "Archive.h"

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace motionlink::link {

// The values one after another, as the archive stores them (strings with their length prefix).
template <typename... Values>
std::vector<std::uint8_t> Pack(const Values&... values) {
    platform::Archive archive = platform::Archive::ForStoring();
    (archive << ... << values);
    return archive.Bytes();
}

// The payload's values one after another, or nothing when the payload is shorter or longer than they are.
template <typename... Values>
std::optional<std::tuple<Values...>> UnpackValues(const std::vector<std::uint8_t>& payload) {
    try {
        platform::Archive archive = platform::Archive::ForLoading(payload);
        std::tuple<Values...> values{};
        std::apply([&archive](Values&... each) { (archive >> ... >> each); }, values);
        if (archive.Remaining() != 0) {
            return std::nullopt;
        }
        return values;
    } catch (const platform::ArchiveError&) {
        return std::nullopt;
    }
}

// The payload's single value, or nothing when the payload is shorter or longer than that value.
template <typename T>
std::optional<T> UnpackSingle(const std::vector<std::uint8_t>& payload) {
    const std::optional<std::tuple<T>> value = UnpackValues<T>(payload);
    return value ? std::optional<T>(std::get<0>(*value)) : std::nullopt;
}

}  // namespace motionlink::link
