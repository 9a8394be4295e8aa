// Fuzz target for the parameter library's reader: any bytes are read as text in one encoding or refused;
// the text's lines all end in CR LF; a library judged whole gives the store sets that it takes, that read
// back as the same whole library (or, the cut set left out, as no library at all), and that the writer's
// bytes in the library's encoding give back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "LoaderHolder.h"
#include "ParamLibrary.h"
#include "ParamLibraryText.h"
#include "ParamSetKeys.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

bool EveryLineEndsInCrLf(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) {
            return false;
        }
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<ParamLibrary::Text> text = ParamLibrary::ReadText(bytes, std::nullopt);
    if (!text) {
        return 0;
    }
    Require(EveryLineEndsInCrLf(text->utf8));
    const param_set_keys::LibraryReading reading = param_set_keys::ReadLibrary(text->utf8, false);
    if (reading.shape != param_set_keys::LibraryShape::Whole) {
        return 0;
    }
    CLoaderHolder store;
    Require(store.LoadItemText(reading.held) == 0);
    const param_set_keys::LibraryReading again = param_set_keys::ReadLibrary(reading.held, false);
    if (again.shape == param_set_keys::LibraryShape::Whole) {
        Require(!again.cutSet && again.held == reading.held);
    } else {
        // Without the set a cut went through, what is left may hold no set of the library's keys.
        Require(again.shape == param_set_keys::LibraryShape::NoSet && reading.cutSet);
    }
    const std::optional<std::string> written = param_library_text::FileBytes(text->encoding, reading.held);
    Require(written.has_value());
    const std::optional<ParamLibrary::Text> reread = ParamLibrary::ReadText(*written, std::nullopt);
    Require(reread && reread->encoding == text->encoding && reread->utf8 == reading.held);
    return 0;
}
