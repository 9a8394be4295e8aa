// Which names the controller's document store takes: the one rule behind every window that names a
// controller document (the document page, the process-control panel and the designer), each of which
// tells a refusal in its own words.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The longest name, in the controller's GBK bytes: eight letters, digits or signs, or four Chinese
// characters.
constexpr std::size_t kMaxDocNameBytes = 8;

// Why a name is refused; kNone when it is taken.
enum class DocNameFault {
    kNone,
    kEmpty,
    kTooLong,           // more than kMaxDocNameBytes in GBK
    kRefusedCharacter,  // one of / \ " : * ? < > | tab space, or a character GBK cannot carry
};

// The name in UTF-8, as the program holds it. Its faults are looked for in this order: empty, a character
// GBK cannot carry (its length in the controller's bytes is then unknown), too long, a refused character.
DocNameFault FindDocNameFault(std::string_view name);

}  // namespace platform
