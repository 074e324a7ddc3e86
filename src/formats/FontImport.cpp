/*
 * Turns a bitmap font of any supported source into glyph records of one common height, ordered by
 * a character map. ImportFont reads the file, ImportFontFromBytes parses it, and ConvertBitmapFont
 * does the conversion; a failed outcome is passed on with an empty font. The conversion settles
 * the map, picks a source glyph or a blank for each slot, derives the cell's height from those
 * picks, and checks the size before it allocates pixels. The order matters, as each step uses the
 * results of the one before.
 */
#include "FontImport.hpp"

#include "CodePages.hpp"
#include "FormatDetection.hpp"
#include "GlyphPixels.hpp"
#include "SourceFile.hpp"

#include <algorithm>
#include <sstream>
#include <unordered_map>

namespace zarnik::formats {

namespace {

constexpr std::string_view Format = "import";

// Finds the glyph of a slot of the map by the source's own encoding.
class GlyphLookup {
public:
    // Keeps references to both arguments, so the font and the map must outlive the lookup and stay
    // in place.
    GlyphLookup(const BitmapFont& font, const charmap::CharacterMap& map) : font_(font), map_(map) {
        if (font.encoding == SourceEncoding::PsfTable) {
            // Going from the last glyph to the first lets the lowest index overwrite the others:
            // if glyphs 3 and 7 both list a character, 3 is found.
            for (std::size_t n = font.unicode.size(); n-- > 0;) {
                for (const char32_t character : font.unicode[n]) {
                    byCode_[character] = n;
                }
            }
            // With a PSF table the keys are characters, so the glyphs' own codes must not be mixed
            // in.
            return;
        }
        // Backwards for the same reason: of glyphs with equal codes the first is kept.
        for (std::size_t n = font.glyphs.size(); n-- > 0;) {
            if (font.glyphs[n].code) {
                byCode_[*font.glyphs[n].code] = n;
            }
        }
        // While page_ is empty, codes are compared with characters directly; once set, a character
        // is first converted to its byte in that page.
        if (font.encoding == SourceEncoding::Cp437) {
            page_ = charmap::CodePage::Cp437;
        } else if (font.encoding == SourceEncoding::Charset) {
            page_ = charmap::CodePageOfCharset(font.charsetRegistry, font.charsetEncoding);
        }
    }

    std::optional<std::size_t> Slot(std::size_t slot) const {
        if (font_.encoding == SourceEncoding::InOrder) {
            return slot < font_.glyphs.size() ? std::optional<std::size_t>(slot) : std::nullopt;
        }
        // A map in the source's own code page names its bytes, also the ones without a character.
        if (page_ && map_.codePage == page_ && slot < map_.bytes.size()) {
            return Code(map_.bytes[slot]);
        }
        // The slot must lie within map_.characters; the loop in ConvertBitmapFont sees to that.
        const char32_t character = map_.characters[slot];
        if (character == charmap::NoCharacter) {
            return std::nullopt;
        }
        return Character(character);
    }

    std::optional<std::size_t> Character(char32_t character) const {
        if (page_ && font_.encoding != SourceEncoding::PsfTable) {
            const auto byte = charmap::UnicodeToCodePage(*page_, character);
            // A character the code page lacks counts as not found, rather than being tried as a
            // raw code.
            return byte ? Code(*byte) : std::nullopt;
        }
        return Code(character);
    }

    std::optional<std::size_t> Code(std::uint32_t code) const {
        const auto found = byCode_.find(code);
        return found == byCode_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
    }

private:
    const BitmapFont& font_;
    const charmap::CharacterMap& map_;
    std::optional<charmap::CodePage> page_;
    std::unordered_map<std::uint32_t, std::size_t> byCode_;
};

// The width of the blank glyph of a missing character: the source's default character, its
// space, else its bounding box.
std::int32_t DefaultWidth(const BitmapFont& font, const GlyphLookup& lookup) {
    std::optional<std::size_t> glyph;
    // The default character is in the source's encoding, hence Code and not Character. A PSF table
    // is keyed by characters, so such a code would be looked up in the wrong terms.
    if (font.defaultChar && font.encoding != SourceEncoding::PsfTable) {
        glyph = lookup.Code(*font.defaultChar);
    }
    // In a source read by order the codes do not stand for characters, so no space can be looked
    // up.
    if (!glyph && font.encoding != SourceEncoding::InOrder) {
        glyph = lookup.Character(U' ');
    }
    if (glyph) {
        // A negative advance gives width 0 and one above MaxGlyphSide is cut to it.
        return std::clamp(font.glyphs[*glyph].advance, 0, MaxGlyphSide);
    }
    return std::clamp(font.boxWidth, 0, MaxGlyphSide);
}

// Width, A, B and C as our own export keeps them.
std::optional<FontHeader> OwnHeader(const BitmapFont& font) {
    const auto property = font.properties.find("ZARNIK_HEADER");
    if (property == font.properties.end()) {
        return std::nullopt;
    }
    std::istringstream fields(property->second);
    std::int64_t values[4]{};
    for (std::int64_t& value : values) {
        // Reading into 64 bits lets a number beyond int32 be seen and refused. Fewer than four
        // readable numbers discard the whole property; text after the fourth is ignored.
        if (!(fields >> value) || value < INT32_MIN || value > INT32_MAX) {
            return std::nullopt;
        }
    }
    FontHeader header;
    header.Width = static_cast<std::int32_t>(values[0]);
    header.A = static_cast<std::int32_t>(values[1]);
    header.B = static_cast<std::int32_t>(values[2]);
    header.C = static_cast<std::int32_t>(values[3]);
    return header;
}

struct VerticalExtent {
    std::int64_t ascent = 0;
    std::int64_t descent = 0;
};

// Ascent and descent from the source, else from its bounding box, else from its glyphs' boxes;
// then widened so that no glyph taken loses ink.
VerticalExtent Extent(const BitmapFont& font,
                      const std::vector<std::optional<std::size_t>>& taken) {
    VerticalExtent extent;
    // Both values are needed; one alone is ignored in favour of the box.
    if (font.ascent && font.descent) {
        extent = {*font.ascent, *font.descent};
    } else if (font.boxHeight > 0) {
        // A box 16 high with offset -4 gives ascent 12 and descent 4.
        extent = {std::int64_t{font.boxHeight} + font.boxYOffset, -std::int64_t{font.boxYOffset}};
    } else {
        for (const BitmapGlyph& glyph : font.glyphs) {
            // Both start at 0, so glyphs lying wholly above or below the baseline still leave the
            // baseline within the extent.
            extent.ascent = std::max(extent.ascent, std::int64_t{glyph.yOffset} + glyph.height);
            extent.descent = std::max(extent.descent, -std::int64_t{glyph.yOffset});
        }
    }
    // Only glyphs that will be placed can widen the extent, and only by rows with ink, so blank
    // padding does not make the cell taller.
    for (const auto& index : taken) {
        if (!index) {
            continue;
        }
        const BitmapGlyph& glyph = font.glyphs[*index];
        for (std::int32_t row = 0; row < glyph.height; ++row) {
            const auto start = glyph.pixels.begin() + std::int64_t{row} * glyph.width;
            // A glyph of width 0 has empty rows, for which all_of is true, so they are skipped
            // too.
            if (std::all_of(start, start + glyph.width, [](std::uint8_t v) { return v == 0; })) {
                continue;
            }
            // The row's bottom edge, above the baseline.
            const std::int64_t bottom = std::int64_t{glyph.yOffset} + glyph.height - 1 - row;
            // With yOffset -3 and height 10, row 0 has its bottom at 6 and asks for ascent 7; row
            // 9 has its bottom at -3 and asks for descent 3.
            extent.ascent = std::max(extent.ascent, bottom + 1);
            extent.descent = std::max(extent.descent, -bottom);
        }
    }
    return extent;
}

ReadOutcome Refused(ReadOutcomeCode code, std::string_view part, std::int64_t value = 0,
                    std::int64_t limit = 0) {
    return ReadOutcome::Damage(code, Format, part, value, limit);
}

GlyphRecord PlacedGlyph(const BitmapGlyph& source, const VerticalExtent& extent,
                        std::int32_t height) {
    GlyphRecord glyph;
    glyph.WidthPixels = source.width;
    // A stored WidthBytes wins over the computed one, so padded rows keep their length when our
    // own export is read back.
    glyph.WidthBytes = source.widthBytes.value_or(WidthBytesOf(source.width));
    glyph.SpaceLeft = source.xOffset;
    // What the advance leaves after the offset and the box: advance 9, xOffset 1 and width 6 give
    // 2.
    glyph.SpaceRight = source.advance - source.xOffset - source.width;
    glyph.Pixels.assign(
        static_cast<std::size_t>(glyph.WidthBytes) * static_cast<std::size_t>(height), 0);
    // Row 0 of the cell lies ascent - 1 above the baseline; the box's top row yOffset + height - 1.
    const std::int64_t firstRow = extent.ascent - (std::int64_t{source.yOffset} + source.height);
    for (std::int32_t y = 0; y < source.height; ++y) {
        const std::int64_t row = firstRow + y;
        // Extent made room for each inked row of the glyphs taken, so the rows dropped here are
        // blank.
        if (row < 0 || row >= height) {
            continue;
        }
        for (std::int32_t x = 0; x < source.width; ++x) {
            if (const std::uint8_t value = source.Pixel(x, y); value != 0) {
                SetGlyphPixel(glyph, x, static_cast<std::int32_t>(row), value);
            }
        }
    }
    return glyph;
}

} // namespace

// A map given in the options wins over the one the file carries; without either, the default map
// is used.
ImportResult ConvertBitmapFont(const BitmapFont& font, const ImportOptions& options) {
    ImportedFont imported;
    const auto ownMap = font.properties.find("ZARNIK_MAP");
    const bool ownGlyphOrder = !options.map && ownMap != font.properties.end();
    if (ownGlyphOrder) {
        // The map a file carries is never read from a file it names.
        const charmap::MapParse parse = charmap::ParseCharacterMap(
            ownMap->second, [](const std::string&) { return std::optional<std::string>(); });
        if (!parse.map) {
            return {Refused(ReadOutcomeCode::OwnMapRefused, "ZARNIK_MAP"), {}};
        }
        // In the file's own order each glyph becomes a slot, coded or not, so their number must
        // fit the glyph table.
        if (font.glyphs.size() > static_cast<std::size_t>(GlyphTableSlots)) {
            return {Refused(ReadOutcomeCode::TooManyGlyphs, "glyphs",
                            static_cast<std::int64_t>(font.glyphs.size()), GlyphTableSlots),
                    {}};
        }
        imported.map = *parse.map;
    } else {
        imported.map = options.map ? *options.map : charmap::DefaultMap();
    }
    // Refers to imported.map, which must therefore be final by now; imported is moved only at the
    // end, when the lookup is no longer used.
    const GlyphLookup lookup(font, imported.map);
    // One entry for each slot of the new font: the index of the source glyph, or none for a blank.
    std::vector<std::optional<std::size_t>> taken;
    if (ownGlyphOrder) {
        for (std::size_t n = 0; n < font.glyphs.size(); ++n) {
            taken.push_back(n);
        }
    }
    for (std::size_t slot = 0; !ownGlyphOrder && slot < imported.map.characters.size(); ++slot) {
        taken.push_back(lookup.Slot(slot));
        const char32_t character = imported.map.characters[slot];
        // A slot the map leaves without a character becomes a blank but is not reported.
        // missingCount counts all missing characters, while firstMissing stops at
        // FirstMissingNamed.
        if (!taken.back() && character != charmap::NoCharacter) {
            if (imported.firstMissing.size() < FirstMissingNamed) {
                imported.firstMissing.push_back(character);
            }
            ++imported.missingCount;
        }
    }
    const std::int32_t blankWidth = DefaultWidth(font, lookup);

    const VerticalExtent extent = Extent(font, taken);
    const std::int64_t height = extent.ascent + extent.descent;
    // The sum can be negative when the source states a negative ascent or descent. Past this check
    // the height fits the 32-bit field and the size_t casts below.
    if (height < 0 || height > MaxGlyphSide) {
        return {Refused(ReadOutcomeCode::HeightOverBudget, "Height", height, MaxGlyphSide), {}};
    }
    std::int64_t bytes = 0;
    // Adds up the pixel bytes before any are allocated. A source glyph taken by several slots
    // counts once for each, since each slot gets its own copy.
    for (const auto& index : taken) {
        const std::int32_t width = index ? font.glyphs[*index].width : blankWidth;
        const std::int64_t widthBytes = index && font.glyphs[*index].widthBytes
                                            ? *font.glyphs[*index].widthBytes
                                            : WidthBytesOf(width);
        bytes += widthBytes * height;
    }
    if (bytes > ImportedPixelBudget) {
        return {Refused(ReadOutcomeCode::HeightOverBudget, "Height", height), {}};
    }

    imported.header.Height = static_cast<std::int32_t>(height);
    for (const auto& index : taken) {
        if (index) {
            const BitmapGlyph& source = font.glyphs[*index];
            // Computed in 64 bits so that a right space too large for its 32-bit field is refused,
            // with the glyph's index, before PlacedGlyph stores it.
            const std::int64_t spaceRight =
                std::int64_t{source.advance} - source.xOffset - source.width;
            if (spaceRight < INT32_MIN || spaceRight > INT32_MAX) {
                return {Refused(ReadOutcomeCode::BadValue, "advance", source.advance)
                            .AtGlyph(static_cast<std::int64_t>(*index)),
                        {}};
            }
            imported.glyphs.push_back(PlacedGlyph(source, extent, imported.header.Height));
        } else {
            GlyphRecord blank;
            blank.WidthPixels = blankWidth;
            blank.WidthBytes = WidthBytesOf(blankWidth);
            blank.Pixels.assign(
                static_cast<std::size_t>(blank.WidthBytes) * static_cast<std::size_t>(height), 0);
            imported.glyphs.push_back(std::move(blank));
        }
        // Width grows to the widest glyph so far, blanks included.
        imported.header.Width = std::max(imported.header.Width, imported.glyphs.back().WidthPixels);
    }
    // Must follow the loop, which would otherwise raise the stored Width again. Height is not
    // taken from the property but stays as computed from the glyphs. This applies even when the
    // caller's map replaced the file's.
    if (const auto own = OwnHeader(font)) {
        imported.header.Width = own->Width;
        imported.header.A = own->A;
        imported.header.B = own->B;
        imported.header.C = own->C;
    }
    return {ReadOutcome{}, std::move(imported)};
}

ImportResult ImportFontFromBytes(std::span<const std::uint8_t> bytes,
                                 const ImportOptions& options) {
    const BitmapRead read = ReadBitmapFont(bytes, options.png);
    // The reader's outcome is handed on unchanged, so the caller sees the reason the reader gave.
    if (!read.outcome.Done()) {
        return {read.outcome, {}};
    }
    return ConvertBitmapFont(read.font, options);
}

ImportResult ImportFont(const std::filesystem::path& source, const ImportOptions& options) {
    const SourceBytes file = ReadSourceFile(source);
    if (!file.outcome.Done()) {
        return {file.outcome, {}};
    }
    return ImportFontFromBytes(file.bytes, options);
}

} // namespace zarnik::formats
