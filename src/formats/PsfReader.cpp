/*
 * Recognises PSF console fonts, checks their sizes and unpacks their one-bit rows into one byte
 * per pixel. ReadPsf lets LooksLikePsf match the magic, then ReadLayout reduces either header
 * version to a Layout, from which the glyph loop and ReadTable work without caring much which
 * version it was. The order matters: each step indexes the bytes without further tests because an
 * earlier one has checked the length. The first failure ends the reading and is returned as the
 * outcome.
 */
#include "PsfReader.hpp"

#include "GlyphBounds.hpp"

namespace zarnik::formats {

namespace {

// ReadOutcome keeps only a view of this name, so it has to be text that outlives the outcome, as a
// literal does.
constexpr std::string_view Format = "PSF";

constexpr std::uint8_t Psf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t Psf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t Psf1Has512Glyphs = 0x01;
constexpr std::uint8_t Psf1HasTable = 0x02;
constexpr std::uint8_t Psf1HasSequences = 0x04;
constexpr std::uint32_t Psf2HasTable = 0x01;
constexpr std::size_t Psf2HeaderSize = 32;

// The lowest byte comes first, so 20 00 00 00 gives 32. The caller must make sure that at + 3 is
// still inside the bytes. The casts come before the shifts so that a high top byte is not shifted
// into the sign of an int.
std::uint32_t Little32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

struct Layout {
    std::size_t glyphCount = 0;
    // The distance from one glyph to the next, which in PSF2 may be more than its rows take up.
    std::size_t glyphBytes = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t dataStart = 0;
    bool hasTable = false;
    // False means 16-bit little-endian entries, the PSF1 form of the table.
    bool utf8Table = false;
};

// One UTF-8 character of a PSF2 table at position; none when the bytes are not one.
std::optional<char32_t> Utf8At(std::span<const std::uint8_t> bytes, std::size_t& position) {
    // The caller guarantees that position is inside the bytes. It moves only on success, so after
    // a failure it still points at the lead byte.
    const std::uint8_t lead = bytes[position];
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        value = lead & 0x07u;
    } else {
        // A continuation byte without a lead (0x80 to 0xBF) or a byte from 0xF8 up cannot start a
        // character.
        return std::nullopt;
    }
    // Compares with what is left, so that a character cut off by the end of the table is refused
    // before its missing bytes are read.
    if (length > bytes.size() - position) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = bytes[position + i];
        if ((next & 0xC0u) != 0x80u) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29 =
        // 0xE9.
        value = value << 6 | (next & 0x3Fu);
    }
    position += length;
    return value;
}

// The characters of each glyph. A sequence (a character with combining marks) stands for no
// single character and is passed over.
std::optional<ReadOutcome> ReadTable(std::span<const std::uint8_t> table, const Layout& layout,
                                     BitmapFont& font) {
    // Every glyph gets a list, so the indices match font.glyphs; a glyph whose entry is only a
    // terminator keeps an empty one.
    font.unicode.assign(layout.glyphCount, {});
    std::size_t position = 0;
    for (std::size_t glyph = 0; glyph < layout.glyphCount; ++glyph) {
        bool inSequence = false;
        for (;;) {
            // Each glyph's entry must end with its terminator, the last one's too, so running out
            // of bytes is damage.
            if (position >= table.size()) {
                return ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "Unicode table")
                    .AtGlyph(static_cast<std::int64_t>(glyph));
            }
            if (layout.utf8Table) {
                // 0xFF and 0xFE never occur in UTF-8, so they can be told from characters before
                // any decoding.
                if (table[position] == 0xFF) {
                    ++position;
                    break;
                }
                if (table[position] == 0xFE) {
                    ++position;
                    // Holds until the glyph's terminator, so only characters before the first
                    // sequence count: 41 FE 41 CC 81 FF yields just U+0041.
                    inSequence = true;
                    continue;
                }
                // Characters inside a sequence are decoded too, to move past them, so a malformed
                // one there also refuses the table.
                const auto character = Utf8At(table, position);
                if (!character) {
                    return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "Unicode table")
                        .AtGlyph(static_cast<std::int64_t>(glyph));
                }
                if (!inSequence) {
                    font.unicode[glyph].push_back(*character);
                }
            } else {
                if (table.size() - position < 2) {
                    return ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format,
                                               "Unicode table")
                        .AtGlyph(static_cast<std::int64_t>(glyph));
                }
                const char32_t value = table[position] | static_cast<char32_t>(table[position + 1])
                                                             << 8;
                position += 2;
                // 0xFFFF ends the glyph's entry and 0xFFFE opens a sequence, the parts that 0xFF
                // and 0xFE play in the UTF-8 form.
                if (value == 0xFFFF) {
                    break;
                }
                if (value == 0xFFFE) {
                    inSequence = true;
                } else if (!inSequence) {
                    font.unicode[glyph].push_back(value);
                }
            }
        }
    }
    // No outcome means success.
    return std::nullopt;
}

// Expects bytes that LooksLikePsf has accepted: the two magics differ in their first byte, so that
// byte alone then tells the versions apart. Sets failure whenever it returns nothing.
std::optional<Layout> ReadLayout(std::span<const std::uint8_t> bytes, ReadOutcome& failure) {
    Layout layout;
    if (bytes[0] == Psf1Magic[0]) {
        if (bytes.size() < 4) {
            failure = ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "header");
            return std::nullopt;
        }
        const std::uint8_t mode = bytes[2];
        layout.glyphCount = (mode & Psf1Has512Glyphs) != 0 ? 512 : 256;
        layout.height = bytes[3];
        // PSF1 glyphs are 8 pixels wide, one byte a row, so the one header byte gives both the
        // height and the bytes per glyph.
        layout.width = 8;
        layout.glyphBytes = bytes[3];
        layout.dataStart = 4;
        // Either flag announces a table; ReadTable handles sequences whether or not their flag is
        // set.
        layout.hasTable = (mode & (Psf1HasTable | Psf1HasSequences)) != 0;
        return layout;
    }
    // The fields below reach up to byte 31, so this test has to come before them.
    if (bytes.size() < Psf2HeaderSize) {
        failure = ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "header");
        return std::nullopt;
    }
    const std::uint32_t headerSize = Little32(bytes, 8);
    const std::uint32_t flags = Little32(bytes, 12);
    const std::uint32_t count = Little32(bytes, 16);
    const std::uint32_t glyphBytes = Little32(bytes, 20);
    const std::uint32_t height = Little32(bytes, 24);
    const std::uint32_t width = Little32(bytes, 28);
    // The header may be longer than the fields read here, and the glyphs start where it says it
    // ends. The upper bound keeps the subtraction of dataStart in ReadPsf from wrapping.
    if (headerSize < Psf2HeaderSize || headerSize > bytes.size()) {
        failure = ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "header", headerSize,
                                      static_cast<std::int64_t>(bytes.size()));
        return std::nullopt;
    }
    if (count > MaxGlyphCount) {
        failure = ReadOutcome::Damage(ReadOutcomeCode::TooManyGlyphs, Format, "glyphs", count,
                                      static_cast<std::int64_t>(MaxGlyphCount));
        return std::nullopt;
    }
    // Has to precede the row size below: a width of 0xFFFFFFFF would wrap in width + 7 and pass as
    // a row of 0 bytes.
    if (width > static_cast<std::uint32_t>(MaxGlyphSide) ||
        height > static_cast<std::uint32_t>(MaxGlyphSide)) {
        failure = ReadOutcome::Damage(ReadOutcomeCode::GlyphTooLarge, Format, "glyph",
                                      std::max(width, height), MaxGlyphSide);
        return std::nullopt;
    }
    // Rows of whole bytes; a glyph may hold more bytes than its rows need, never fewer.
    if (static_cast<std::uint64_t>(glyphBytes) < std::uint64_t{(width + 7) / 8} * height) {
        failure = ReadOutcome::Damage(ReadOutcomeCode::RowsShorterThanBox, Format, "glyph",
                                      glyphBytes, std::int64_t{(width + 7) / 8} * height);
        return std::nullopt;
    }
    layout.glyphCount = count;
    layout.glyphBytes = glyphBytes;
    layout.width = static_cast<std::int32_t>(width);
    layout.height = static_cast<std::int32_t>(height);
    layout.dataStart = headerSize;
    layout.hasTable = (flags & Psf2HasTable) != 0;
    layout.utf8Table = true;
    return layout;
}

} // namespace

// Matches the magic only; a file that ends right after it passes here and is refused by ReadLayout
// as too short.
bool LooksLikePsf(std::span<const std::uint8_t> bytes) {
    return (bytes.size() >= 2 && bytes[0] == Psf1Magic[0] && bytes[1] == Psf1Magic[1]) ||
           (bytes.size() >= 4 &&
            std::equal(std::begin(Psf2Magic), std::end(Psf2Magic), bytes.begin()));
}

BitmapRead ReadPsf(std::span<const std::uint8_t> bytes) {
    BitmapRead read;
    if (!LooksLikePsf(bytes)) {
        read.outcome = ReadOutcome::Damage(ReadOutcomeCode::NotAFont, Format, "magic");
        return read;
    }
    ReadOutcome failure;
    const auto layout = ReadLayout(bytes, failure);
    if (!layout) {
        read.outcome = failure;
        return read;
    }
    const std::size_t available = bytes.size() - layout->dataStart;
    // Dividing avoids a product that could overflow: 4096 bytes at 16 a glyph hold 256, so a count
    // of 512 is refused. Glyphs of 0 bytes need no room and would divide by zero.
    if (layout->glyphBytes != 0 && layout->glyphCount > available / layout->glyphBytes) {
        read.outcome =
            ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "glyphs",
                                static_cast<std::int64_t>(layout->glyphCount),
                                static_cast<std::int64_t>(available / layout->glyphBytes));
        return read;
    }
    BitmapFont& font = read.font;
    GlyphBounds bounds(Format);
    // Rows are padded to whole bytes, so a width of 12 takes (12 + 7) / 8 = 2.
    const std::size_t rowBytes = (static_cast<std::size_t>(layout->width) + 7) / 8;
    for (std::size_t n = 0; n < layout->glyphCount; ++n) {
        if (auto refusal =
                bounds.Take(static_cast<std::int64_t>(n), layout->width, layout->height)) {
            // A refusal returns an empty font, without the glyphs unpacked so far.
            return {*refusal, {}};
        }
        const std::span<const std::uint8_t> data =
            bytes.subspan(layout->dataStart + n * layout->glyphBytes, layout->glyphBytes);
        BitmapGlyph glyph;
        glyph.code = static_cast<std::uint32_t>(n);
        glyph.width = layout->width;
        glyph.height = layout->height;
        glyph.advance = layout->width;
        // Starts all blank, since the loop below writes only the set bits, as 15.
        glyph.pixels.assign(
            static_cast<std::size_t>(layout->width) * static_cast<std::size_t>(layout->height), 0);
        for (std::int32_t y = 0; y < layout->height; ++y) {
            for (std::int32_t x = 0; x < layout->width; ++x) {
                // The leftmost pixel is the highest bit. At width 12, pixel x = 10 of row y = 1 is
                // in byte 1 * 2 + 1 = 3, at bit 7 - 2 = 5.
                const std::uint8_t byte =
                    data[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) / 8];
                if ((byte >> (7 - x % 8) & 1u) != 0) {
                    glyph.pixels[static_cast<std::size_t>(y) *
                                     static_cast<std::size_t>(layout->width) +
                                 static_cast<std::size_t>(x)] = 15;
                }
            }
        }
        font.glyphs.push_back(std::move(glyph));
    }
    font.ascent = layout->height;
    font.descent = 0;
    font.boxWidth = layout->width;
    font.boxHeight = layout->height;
    // Stands unless a table is read in full below.
    font.encoding = SourceEncoding::Cp437;
    if (layout->hasTable) {
        // The table runs from the end of the last glyph to the end of the file. The product was
        // bounded by the check on available, so the start is at most the file's size.
        const std::size_t tableStart = layout->dataStart + layout->glyphCount * layout->glyphBytes;
        if (auto refusal = ReadTable(bytes.subspan(tableStart), *layout, font)) {
            return {*refusal, {}};
        }
        font.encoding = SourceEncoding::PsfTable;
    }
    return read;
}

} // namespace zarnik::formats
