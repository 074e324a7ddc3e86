/*
 * Converts between UTF-8 and code points. DecodeUtf8 is strict and gives all or nothing, so one
 * bad byte anywhere yields none. EncodeUtf8 checks nothing and expects code points such as
 * DecodeUtf8 lets through.
 */
#include "Utf8.hpp"

namespace zarnik::charmap {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace

// An empty text decodes to an empty string, not to none.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07u;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        // Tested before the continuation bytes are read, so a sequence cut off at the end is
        // refused without reading past it.
        if (text.size() - i < length) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(next)) {
                return std::nullopt;
            }
            // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = c << 6 | (next & 0x3Fu);
        }
        // The smallest value of each length rules out overlong forms: C1 81 would decode to 0x41,
        // which belongs in one byte.
        if (c < smallest || c > 0x10FFFF || IsSurrogate(c)) {
            return std::nullopt;
        }
        decoded.push_back(c);
        i += length;
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t c : text) {
        const auto unit = [&encoded](char32_t bits) { encoded.push_back(static_cast<char>(bits)); };
        if (c < 0x80) {
            unit(c);
        } else if (c < 0x800) {
            // U+0416 becomes D0 96: 0x416 >> 6 is 0x10, and the low six bits are 0x16.
            unit(0xC0 | c >> 6);
            unit(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            unit(0xE0 | c >> 12);
            unit(0x80 | (c >> 6 & 0x3F));
            unit(0x80 | (c & 0x3F));
        } else {
            unit(0xF0 | c >> 18);
            unit(0x80 | (c >> 12 & 0x3F));
            unit(0x80 | (c >> 6 & 0x3F));
            unit(0x80 | (c & 0x3F));
        }
    }
    return encoded;
}

} // namespace zarnik::charmap
