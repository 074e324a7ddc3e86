#pragma once

#include <cstdint>
#include <optional>

namespace zarnik::cli {

// The character of a byte in the Cyrillic code page 1251; none for 0x98, which it leaves
// unassigned.
std::optional<char32_t> Cp1251ToUnicode(std::uint8_t byte);

} // namespace zarnik::cli
