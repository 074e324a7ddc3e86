#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zarnik::charmap {

// The 8-bit code pages a map or a source font may be in.
enum class CodePage { Cp1251, Koi8R, Iso8859_1, Iso8859_5, Cp437 };

inline constexpr CodePage AllCodePages[] = {CodePage::Cp1251, CodePage::Koi8R, CodePage::Iso8859_1,
                                            CodePage::Iso8859_5, CodePage::Cp437};

// The character of a byte; none where the page has none: 0x98 of cp1251, the control bytes
// 0x00-0x1F and 0x7F of every page but cp437, whose 0x01-0x1F and 0x7F are the graphic
// characters of the console fonts, and 0x80-0x9F of the ISO pages.
std::optional<char32_t> CodePageToUnicode(CodePage page, std::uint8_t byte);
std::optional<std::uint8_t> UnicodeToCodePage(CodePage page, char32_t character);

// "cp1251", "koi8-r", "iso8859-1", "iso8859-5", "cp437": as a map names it.
std::string_view CodePageName(CodePage page);

// From a map's prefix, case-insensitive: the names above and a few usual spellings
// ("windows-1251", "koi8r", "iso-8859-1", "ibm437").
std::optional<CodePage> CodePageNamed(std::string_view name);

// From a BDF or PCF font's CHARSET_REGISTRY and CHARSET_ENCODING, case-insensitive:
// "microsoft" + "cp1251", "koi8" + "r", "iso8859" + "1" or "5", "ibm" + "cp437", and the usual
// spellings of them.
std::optional<CodePage> CodePageOfCharset(std::string_view registry, std::string_view encoding);

} // namespace zarnik::charmap
