// Stationkeep's exports: the password prompts that guard the vendor tools. Each returns 0 when the
// prompt ended with a right entry and 1 otherwise; the caller goes on only on 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The vendor-parameter access code.
std::uint16_t Zint_CheckParaPass(std::uint16_t languageIndex);
// The vendor right: the controller's password, read over the caller's connection before the prompt
// opens, or the fixed vendor-right string. An unreachable or unreadable controller shows the
// communication message and gives 1 without a prompt.
std::uint16_t Zint_CheckVendorPass(std::uint16_t languageIndex, std::uint16_t kind, std::uint16_t port,
                                   std::string address);

namespace stationkeep {

// The vendor right's prompt alone, for a caller that read the controller's password itself
// (ReadControllerPassword) where its interface does not wait on the controller. Without a password, the
// communication message and 1 without a prompt, as Zint_CheckVendorPass gives for an unreadable one.
std::uint16_t AskVendorPass(std::uint16_t languageIndex,
                            const std::optional<std::string>& controllerPassword);

}  // namespace stationkeep
