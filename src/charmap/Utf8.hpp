#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarnik::charmap {

// The code points of UTF-8 text. None when the text is not well-formed UTF-8: a broken or
// overlong sequence, a surrogate or a value beyond U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The UTF-8 of code points, each taken to be a character (not a surrogate, at most U+10FFFF).
std::string EncodeUtf8(std::u32string_view text);

} // namespace zarnik::charmap
