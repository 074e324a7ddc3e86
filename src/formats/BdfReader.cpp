/*
 * Turns BDF text into a BitmapFont in one forward pass. One LineCursor is shared by the whole
 * parser: ParseInto takes the header lines up to CHARS, ReadGlyphs the glyph list, ReadGlyph one
 * glyph's fields and ReadRows its bitmap, each going on where the one before stopped. The pixel
 * depth must be settled at CHARS, because ReadRows needs it to cut rows into pixels. A failure
 * travels back up as a ReadOutcome with its place in the text, and Parse then drops what was read
 * so far.
 */
#include "BdfReader.hpp"

#include "GlyphBounds.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace zarnik::formats {

namespace {

constexpr std::string_view Format = "BDF";

// Blanks within a line. '\r' counts, so files with CRLF line ends parse the same way; '\n' is left
// out because LineCursor splits on it, and LooksLikeBdf tests for it separately.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One line taken apart: the keyword and what follows it.
struct Line {
    std::string_view keyword;
    std::string_view rest;
    std::int64_t number = 0;

    // Splits rest at runs of blanks, so "8  16 0 -3" gives four fields. They are views into the
    // parsed text, not copies, and an empty rest gives an empty list.
    std::vector<std::string_view> Fields() const {
        std::vector<std::string_view> fields;
        std::string_view text = rest;
        while (!(text = Trimmed(text)).empty()) {
            std::size_t end = 0;
            while (end < text.size() && !IsSpace(text[end])) {
                ++end;
            }
            fields.push_back(text.substr(0, end));
            text.remove_prefix(end);
        }
        return fields;
    }
};

// Walks the text once, without going back. The keyword and rest it hands out point into the text,
// which must outlive them.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // The next line that is neither empty nor a comment; false at the end of the text.
    bool Next(Line& line) {
        while (position_ < text_.size()) {
            // A last line without '\n' makes find return npos, which min cuts to the size of the
            // text. position_ then lands one past the end and the loop stops.
            const std::size_t end = std::min(text_.find('\n', position_), text_.size());
            const std::string_view whole = Trimmed(text_.substr(position_, end - position_));
            position_ = end + 1;
            // Counted before blank and comment lines are skipped, so that reported numbers match
            // the lines of the file, starting at 1.
            ++number_;
            if (whole.empty()) {
                continue;
            }
            std::size_t split = 0;
            while (split < whole.size() && !IsSpace(whole[split])) {
                ++split;
            }
            line = {whole.substr(0, split), Trimmed(whole.substr(split)), number_};
            if (line.keyword == "COMMENT") {
                continue;
            }
            return true;
        }
        return false;
    }

    // The line last consumed. Errors about a missing line use it, since after Next returns false
    // there is no new Line to take a number from.
    std::int64_t LineNumber() const { return number_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::int64_t number_ = 0;
};

// A whole field as a decimal number within 32 bits, so callers can narrow the result without loss.
// "12x", an empty field and 3000000000 all give none.
std::optional<std::int64_t> Number(std::string_view field) {
    std::int64_t value = 0;
    // from_chars takes a minus sign but not a plus sign.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size() || value < INT32_MIN ||
        value > INT32_MAX) {
        return std::nullopt;
    }
    return value;
}

// The first count fields of the line as numbers; none when any is missing or not a number.
std::optional<std::vector<std::int32_t>> Numbers(const Line& line, std::size_t count) {
    const std::vector<std::string_view> fields = line.Fields();
    // Surplus fields are ignored: DWIDTH asks for one number and accepts "8 0".
    if (fields.size() < count) {
        return std::nullopt;
    }
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = Number(fields[i]);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(static_cast<std::int32_t>(*number));
    }
    return numbers;
}

// A property's value: a quoted string with "" for a quote, or the rest of the line.
std::string PropertyValue(std::string_view rest) {
    // The size check keeps a lone quote from serving as both the opening and the closing one. Text
    // that is not quoted on both sides is returned unchanged.
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') {
        return std::string(rest);
    }
    std::string value;
    const std::string_view inner = rest.substr(1, rest.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        value += inner[i];
        // The first quote of a pair has just been added, so the second is skipped: a""b becomes
        // a"b. A single quote inside is kept.
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') {
            ++i;
        }
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Parses one text once: lines_ cannot be rewound, and bitsPerPixel_ holds the file's depth only
// after CHARS.
class BdfParser {
public:
    explicit BdfParser(std::string_view text) : lines_(text) {}

    BitmapRead Parse() {
        BitmapRead read;
        read.outcome = ParseInto(read.font);
        // A caller gets either a complete font or an empty one with the reason, not a half-filled
        // one.
        if (!read.outcome.Done()) {
            read.font = {};
        }
        return read;
    }

private:
    ReadOutcome Bad(std::string_view part, const Line& line, std::int64_t value = 0) const {
        return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, part, value)
            .AtLine(line.number);
    }

    ReadOutcome ParseInto(BitmapFont& font) {
        Line line;
        // Blank and COMMENT lines may come before STARTFONT, as the cursor skips them. The version
        // after the keyword is not looked at.
        if (!lines_.Next(line) || line.keyword != "STARTFONT") {
            return ReadOutcome::Damage(ReadOutcomeCode::NotAFont, Format, "STARTFONT");
        }
        // Left empty until a SIZE line gives a depth, so that CHARS can tell "not stated" from a
        // stated value.
        std::optional<int> bitsPerPixel;
        std::optional<std::int32_t> fontAdvance;
        while (lines_.Next(line)) {
            if (line.keyword == "SIZE") {
                const std::vector<std::string_view> fields = line.Fields();
                // The first three fields must be present but are not parsed; only the optional
                // fourth, the depth, is used.
                if (fields.size() < 3) {
                    return Bad("SIZE", line);
                }
                if (fields.size() >= 4) {
                    const auto bits = Number(fields[3]);
                    if (!bits) {
                        return Bad("SIZE", line);
                    }
                    bitsPerPixel = static_cast<int>(*bits);
                }
            } else if (line.keyword == "FONTBOUNDINGBOX") {
                // All four numbers must be valid, though the third, the horizontal offset, is not
                // stored.
                const auto box = Numbers(line, 4);
                if (!box) {
                    return Bad("FONTBOUNDINGBOX", line);
                }
                font.boxWidth = (*box)[0];
                font.boxHeight = (*box)[1];
                font.boxYOffset = (*box)[3];
            } else if (line.keyword == "DWIDTH") {
                // A DWIDTH ahead of CHARS is the default advance for glyphs that bring none of
                // their own.
                const auto advance = Numbers(line, 1);
                if (!advance) {
                    return Bad("DWIDTH", line);
                }
                fontAdvance = (*advance)[0];
            } else if (line.keyword == "STARTPROPERTIES") {
                if (auto failure = ReadProperties(font)) {
                    return *failure;
                }
            } else if (line.keyword == "CHARS") {
                const auto count = Numbers(line, 1);
                if (!count) {
                    return Bad("CHARS", line);
                }
                if (auto failure = bounds_.CheckCount((*count)[0])) {
                    return failure->AtLine(line.number);
                }
                // The property is consulted only here, once the header has been read, so SIZE
                // takes precedence whichever comes first. With neither, the depth is 1; a property
                // that is not a number becomes 0 and is refused below.
                if (!bitsPerPixel) {
                    const auto property = font.properties.find("BITS_PER_PIXEL");
                    bitsPerPixel = 1;
                    if (property != font.properties.end()) {
                        const auto bits = Number(property->second);
                        bitsPerPixel = bits ? static_cast<int>(*bits) : 0;
                    }
                }
                // With these depths a pixel never straddles two bytes: up to 4 bits it lies within
                // one hex digit, and at 8 it fills two. ReadRows relies on that.
                if (*bitsPerPixel != 1 && *bitsPerPixel != 2 && *bitsPerPixel != 4 &&
                    *bitsPerPixel != 8) {
                    return Bad("bits per pixel", line, *bitsPerPixel);
                }
                bitsPerPixel_ = *bitsPerPixel;
                // CHARS ends the header for good, so a STARTPROPERTIES or SIZE after it has no
                // effect.
                return ReadGlyphs(font, (*count)[0], fontAdvance);
            } else if (line.keyword == "ENDFONT") {
                break;
            }
        }
        // Reached when the text ends, or ENDFONT comes, before any CHARS line.
        return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "CHARS")
            .AtLine(lines_.LineNumber());
    }

    std::optional<ReadOutcome> ReadProperties(BitmapFont& font) {
        Line line;
        while (lines_.Next(line)) {
            if (line.keyword == "ENDPROPERTIES") {
                ApplyProperties(font);
                return std::nullopt;
            }
            // A repeated name keeps its last value. The count given after STARTPROPERTIES is not
            // compared with the lines found.
            font.properties[std::string(line.keyword)] = PropertyValue(line.rest);
        }
        return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "ENDPROPERTIES")
            .AtLine(lines_.LineNumber());
    }

    static void ApplyProperties(BitmapFont& font) {
        // A missing property and one that is not a number look the same here: the field stays
        // unset and the file is still accepted. Trimming matters for quoted values, which can
        // carry blanks inside the quotes.
        const auto number = [&](std::string_view name) -> std::optional<std::int32_t> {
            const auto property = font.properties.find(name);
            if (property == font.properties.end()) {
                return std::nullopt;
            }
            const auto value = Number(Trimmed(property->second));
            return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value))
                         : std::nullopt;
        };
        font.ascent = number("FONT_ASCENT");
        font.descent = number("FONT_DESCENT");
        // A negative value such as -1 leaves the default character unset instead of wrapping to a
        // huge unsigned code.
        if (const auto defaultChar = number("DEFAULT_CHAR"); defaultChar && *defaultChar >= 0) {
            font.defaultChar = static_cast<std::uint32_t>(*defaultChar);
        }
        if (const auto registry = font.properties.find("CHARSET_REGISTRY");
            registry != font.properties.end()) {
            font.charsetRegistry = registry->second;
        }
        if (const auto encoding = font.properties.find("CHARSET_ENCODING");
            encoding != font.properties.end()) {
            font.charsetEncoding = encoding->second;
        }
    }

    // Reads glyphs until ENDFONT, which must be there. The declared count is an upper limit: fewer
    // glyphs are accepted, more are an error. Other lines between glyphs are passed over.
    ReadOutcome ReadGlyphs(BitmapFont& font, std::int32_t count,
                           std::optional<std::int32_t> fontAdvance) {
        Line line;
        while (lines_.Next(line)) {
            if (line.keyword == "ENDFONT") {
                return ReadOutcome{};
            }
            if (line.keyword != "STARTCHAR") {
                continue;
            }
            const auto index = static_cast<std::int64_t>(font.glyphs.size());
            // The index starts at 0. With a count of 2, the third STARTCHAR has index 2 and is
            // reported as 3 glyphs against 2.
            if (index >= count) {
                return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "CHARS", index + 1,
                                           count)
                    .AtLine(line.number);
            }
            BitmapGlyph glyph;
            if (auto failure = ReadGlyph(glyph, index, fontAdvance)) {
                return *failure;
            }
            font.glyphs.push_back(std::move(glyph));
        }
        return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "ENDFONT")
            .AtLine(lines_.LineNumber());
    }

    // Starts after the STARTCHAR line and, on success, has consumed ENDCHAR too. ENCODING, DWIDTH
    // and BBX may come in any order before BITMAP, and keywords not handled here, such as SWIDTH,
    // are ignored.
    std::optional<ReadOutcome> ReadGlyph(BitmapGlyph& glyph, std::int64_t index,
                                         std::optional<std::int32_t> fontAdvance) {
        Line line;
        bool boxSeen = false;
        std::optional<std::int32_t> advance = fontAdvance;
        while (lines_.Next(line)) {
            if (line.keyword == "ENCODING") {
                const auto code = Numbers(line, 1);
                if (!code) {
                    return Bad("ENCODING", line).AtGlyph(index);
                }
                // A negative code marks a glyph without an encoding, so glyph.code is left
                // untouched.
                if ((*code)[0] >= 0) {
                    glyph.code = static_cast<std::uint32_t>((*code)[0]);
                }
            } else if (line.keyword == "DWIDTH") {
                const auto width = Numbers(line, 1);
                if (!width) {
                    return Bad("DWIDTH", line).AtGlyph(index);
                }
                advance = (*width)[0];
            } else if (line.keyword == "BBX") {
                const auto box = Numbers(line, 4);
                if (!box) {
                    return Bad("BBX", line).AtGlyph(index);
                }
                glyph.width = (*box)[0];
                glyph.height = (*box)[1];
                glyph.xOffset = (*box)[2];
                glyph.yOffset = (*box)[3];
                // Checked before ReadRows sizes the pixel array from width and height, so a
                // refused box causes no allocation.
                if (auto failure = bounds_.Take(index, glyph.width, glyph.height)) {
                    return failure->AtLine(line.number);
                }
                boxSeen = true;
            } else if (line.keyword == "BITMAP") {
                // Without a box neither the row length nor the number of rows is known.
                if (!boxSeen) {
                    return Bad("BBX", line).AtGlyph(index);
                }
                // The glyph's own DWIDTH wins, then the font's, and last the right edge of the
                // box: an offset of 1 and a width of 7 give 8.
                glyph.advance = advance.value_or(glyph.xOffset + glyph.width);
                return ReadRows(glyph, index);
            } else if (line.keyword == "ENDCHAR" || line.keyword == "STARTCHAR" ||
                       line.keyword == "ENDFONT") {
                return Bad("BITMAP", line).AtGlyph(index);
            }
        }
        return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "ENDCHAR")
            .AtGlyph(index)
            .AtLine(lines_.LineNumber());
    }

    // The rows after BITMAP and the ENDCHAR that closes them.
    std::optional<ReadOutcome> ReadRows(BitmapGlyph& glyph, std::int64_t index) {
        const int bits = bitsPerPixel_;
        const int maxValue = (1 << bits) - 1;
        // Rows are padded to whole bytes, two digits each. A width of 10 at 1 bit needs 2 bytes,
        // so 4 digits; a width of 3 at 4 bits is 12 bits and also takes 4.
        const std::size_t digits =
            (static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(bits) + 7) / 8 * 2;
        glyph.pixels.assign(
            static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
        Line line;
        // Rows of no pixels are empty lines, which say nothing.
        const std::int32_t rows = digits == 0 ? 0 : glyph.height;
        for (std::int32_t y = 0; y < rows; ++y) {
            // An early ENDCHAR means too few rows; the outcome carries the rows found, y, and the
            // rows the box calls for.
            if (!lines_.Next(line) || line.keyword == "ENDCHAR") {
                return ReadOutcome::Damage(ReadOutcomeCode::RowsShorterThanBox, Format, "BITMAP", y,
                                           glyph.height)
                    .AtGlyph(index)
                    .AtLine(lines_.LineNumber());
            }
            // The cursor splits a row like any other line, so its digits arrive as the keyword.
            // Anything after a blank makes the row invalid.
            const std::string_view row = line.keyword;
            if (!line.rest.empty()) {
                return Bad("BITMAP", line).AtGlyph(index);
            }
            // Checked over the full row first, so that HexDigit cannot return -1 in the pixel
            // loop.
            for (const char c : row) {
                if (HexDigit(c) < 0) {
                    return Bad("BITMAP", line).AtGlyph(index);
                }
            }
            // Only short rows are refused; digits beyond the needed ones are ignored.
            if (row.size() < digits) {
                return ReadOutcome::Damage(ReadOutcomeCode::RowsShorterThanBox, Format, "BITMAP",
                                           static_cast<std::int64_t>(row.size()),
                                           static_cast<std::int64_t>(digits))
                    .AtGlyph(index)
                    .AtLine(line.number);
            }
            for (std::int32_t x = 0; x < glyph.width; ++x) {
                const std::size_t bit =
                    static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
                // Four bits to a digit, leftmost pixel in the highest bits. At 2 bits the digit B
                // is 1011: x = 0 shifts by 2 and gives 2, x = 1 shifts by 0 and gives 3. At 8 bits
                // x = 1 starts at bit 8 and joins digits 2 and 3.
                const int digit = HexDigit(row[bit / 4]);
                const int value =
                    bits == 8 ? digit << 4 | HexDigit(row[bit / 4 + 1])
                              : (digit >> (4 - bits - static_cast<int>(bit % 4))) & maxValue;
                // Pixels are stored row by row and scaled to 0..15, so that full ink is 15 at any
                // depth: 1 of 1 gives 15, 2 of 3 gives 10, and 128 of 255 gives 7.53, rounded to
                // 8.
                glyph.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width) +
                             static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(std::lround(value * 15.0 / maxValue));
            }
        }
        // A row too many is caught here, since the line after the last expected row must be
        // ENDCHAR.
        if (!lines_.Next(line) || line.keyword != "ENDCHAR") {
            return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "ENDCHAR")
                .AtGlyph(index)
                .AtLine(lines_.LineNumber());
        }
        return std::nullopt;
    }

    LineCursor lines_;
    GlyphBounds bounds_{Format};
    int bitsPerPixel_ = 1;
};

} // namespace

bool LooksLikeBdf(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view Magic = "STARTFONT";
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (!text.empty() && (IsSpace(text.front()) || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    // The keyword must be followed by a blank or a line end, so a longer word that merely begins
    // with it does not match.
    return text.starts_with(Magic) && text.size() > Magic.size() &&
           (IsSpace(text[Magic.size()]) || text[Magic.size()] == '\n');
}

BitmapRead ReadBdf(std::span<const std::uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A UTF-8 byte order mark would otherwise stick to the first keyword, and ParseInto would
    // answer NotAFont.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    return BdfParser(text).Parse();
}

} // namespace zarnik::formats
