#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zarnik::charmap {

enum class CodePage { Cp1251, Koi8R, Iso8859_1, Iso8859_5, Cp437 };

std::optional<char32_t> CodePageToUnicode(CodePage page, std::uint8_t byte);
std::string_view CodePageName(CodePage page);

} // namespace zarnik::charmap
