/*
 * Writes a font in another format, chosen by --format or by OUT's extension. RunExport checks the
 * options that need no font first, then loads the font, checks the ascent against its Height and
 * calls ExportFont. The whole output is built in memory, and SaveBytes writes it only when there
 * was no refusal. RefusalText and WarnAboutMap turn the exporter's findings into messages for the
 * user.
 */
#include "CharacterMap.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"
#include "FontExport.hpp"

#include <climits>

namespace zarnik::cli {

namespace {

using formats::ExportFormat;
using formats::ExportRefusalKind;

constexpr std::string_view Usage =
    "Usage: zarnik-fnt export FONT -o OUT [--format F] [--map MAP] [--name IDENT]\n"
    "                         [--ascent N] [--threshold N]\n"
    "\n"
    "Writes the Zarnik font FONT to OUT in another format; FONT is not changed. An existing\n"
    "OUT is replaced only once the new file is completely on disk.\n"
    "\n"
    "Formats (--format; by default from OUT's extension: .bdf bdf, .png png, .c c, .h gfx):\n"
    "  bdf    BDF 2.3 at 4 bits a pixel (16 greys), with the header's Width, A, B and C and\n"
    "         the map as properties of their own, so that 'zarnik-fnt import' gives FONT\n"
    "         back byte for byte. BDF holds no pixels beyond a glyph's WidthPixels: the\n"
    "         nibbles beyond it (the last one of an odd width) are written blank, and\n"
    "         row bytes beyond ceil(WidthPixels / 2) are left out, so such a glyph comes\n"
    "         back with them blank or without them.\n"
    "  bdf1   the same at 1 bit a pixel, for the tools that know only monochrome BDF\n"
    "  png    the glyphs in a grid of cells, 16 a row, in the sixteen greys, with what is\n"
    "         needed to rebuild the font in a text chunk: 'zarnik-fnt import' gives FONT\n"
    "         back, and a copy edited in an image editor that keeps the chunk comes back\n"
    "         with its new pixels\n"
    "  c      the bytes of the .fnt file as const uint8_t IDENT[] and the offset of each\n"
    "         glyph's record as const uint32_t IDENT_offsets[]\n"
    "  gfx    a header for the Adafruit GFX library (GFXfont IDENT, IDENTBitmaps[],\n"
    "         IDENTGlyphs[]), 1 bit a pixel, included after its gfxfont.h\n"
    "  lvgl   a C file of an LVGL 8 or 9 font (const lv_font_t IDENT), 4 bits a pixel\n"
    "\n"
    "Options:\n"
    "  -o OUT           the file to write\n"
    "  --map MAP        which character each glyph is (default cp1251): a name (cp1251,\n"
    "                   koi8-r, iso8859-1, iso8859-5, cp437, ascii, digits), a\n"
    "                   range or list (cp1251:0x20-0x7E,0xC0-0xFF; U+0020-U+007E,U+0410),\n"
    "                   plain text, or @FILE. bdf gives each glyph its code (the byte for a\n"
    "                   code page map, else the code point), a glyph without one unencoded;\n"
    "                   gfx (bytes or code points up to U+FFFF) and lvgl (code points) leave\n"
    "                   out the glyphs without one. Characters beyond the font's glyphs are\n"
    "                   left out. Both are counted in a warning.\n"
    "  --name IDENT     the C identifier of c, gfx and lvgl, and the BDF font's name;\n"
    "                   by default OUT's name without its extension, made an identifier\n"
    "  --ascent N       the rows from the top of a cell down to the baseline, 0 to Height;\n"
    "                   by default the lowest ink row + 1 most common among the glyphs of\n"
    "                   the map's digits and capital Latin and Cyrillic letters, else Height\n"
    "  --threshold N    1 to 15 (default 8): the least intensity that is ink in bdf1 and gfx\n"
    "  --               ends the options; a FONT after it may start with -\n"
    "\n"
    "gfx and lvgl hold a glyph's box and advance in 0 to 255 pixels and its offsets in\n"
    "-128 to 127: a glyph beyond them is refused, naming it.\n"
    "\n"
    "Exit status: 0 written, 1 FONT could not be read, a glyph does not fit the format or\n"
    "OUT could not be written, 2 usage error.\n";

// The caller passes both forms, verb included where needed: 1 gives "1 glyph has", and 0 or 2
// gives "glyphs have".
std::string Count(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Words a refusal as the end of a sentence that RunExport starts with the font's name.
// refusal.glyph is an index from 0 and is read only for the problems that concern a glyph; the
// messages add 1 to match the numbers the user sees.
std::string RefusalText(const FontDocument& document, ExportFormat format,
                        const formats::ExportRefusal& refusal) {
    const std::string formatName(formats::ExportFormatName(format));
    switch (refusal.kind) {
    case ExportRefusalKind::GlyphTooLarge: {
        const GlyphRecord& glyph = document.Glyph(refusal.glyph);
        // Widened before the first addition, so that extreme spaces in a damaged font cannot
        // overflow the sum. SpaceLeft -1, WidthPixels 8 and SpaceRight 2 make an advance of 9.
        const long long advance =
            static_cast<long long>(glyph.SpaceLeft) + glyph.WidthPixels + glyph.SpaceRight;
        return "glyph " + std::to_string(refusal.glyph + 1) + " (" +
               std::to_string(glyph.WidthPixels) + " x " +
               std::to_string(document.Header().Height) + " pixels, SpaceLeft " +
               std::to_string(glyph.SpaceLeft) + ", advance " + std::to_string(advance) +
               ") does not fit " + formatName +
               (format == ExportFormat::Bdf || format == ExportFormat::Bdf1
                    ? ", whose advances are 32-bit numbers"
                    : ", whose glyph boxes and advances are 0 to 255 pixels and offsets -128 to "
                      "127");
    }
    case ExportRefusalKind::HeightTooLarge:
        return "its Height " + std::to_string(document.Header().Height) + " is too large for " +
               formatName;
    // Names the first glyph whose bitmap lies out of reach; those after it do too.
    case ExportRefusalKind::BitmapsTooLarge:
        return "the bitmaps from glyph " + std::to_string(refusal.glyph + 1) +
               " on lie beyond the offsets " + formatName + " can hold";
    case ExportRefusalKind::OutputTooLarge:
        return "as " + formatName + " it would be too large (Height " +
               std::to_string(document.Header().Height) + ", " +
               std::to_string(document.GlyphCount()) + " glyphs)";
    case ExportRefusalKind::NoGlyphToExport:
        return "no glyph has a character of the map that " + formatName + " can hold";
    // RunExport has already checked the name, the threshold and the ascent and has loaded a font,
    // so these fall through to the general message.
    case ExportRefusalKind::NameNotIdentifier:
    case ExportRefusalKind::AscentOutOfRange:
    case ExportRefusalKind::ThresholdOutOfRange:
    case ExportRefusalKind::NoFont:
        break;
    }
    return "it cannot be written as " + formatName;
}

// Tells of two separate mismatches, and both can occur in one export: characters of the map that
// have no glyph, and glyphs that have no character. Neither changes the exit status.
void WarnAboutMap(const formats::ExportResult& result, ExportFormat format, int glyphs) {
    if (result.unusedCharacters > 0) {
        Tell("warning: the map has " + Count(result.unusedCharacters, "character", "characters") +
             " more than the " + Count(static_cast<std::size_t>(glyphs), "glyph", "glyphs") +
             " of the font; they are left out");
    }
    // What becomes of such glyphs depends on the format, so the exporter's own flag picks the
    // wording.
    if (result.glyphsWithoutCode > 0) {
        Tell("warning: " + Count(result.glyphsWithoutCode, "glyph has", "glyphs have") +
             " no code in the map; " +
             (result.glyphsWithoutCodeLeftOut
                  ? "left out of " + std::string(formats::ExportFormatName(format))
                  : std::string("written unencoded")));
    }
}

// Returns 2 for whatever is wrong with the command line, including an ascent beyond the Height,
// and 1 once the font, the format or the file stands in the way.
int RunExport(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer = AnswerHelpOrMisuse(
            arguments, {"o", "format", "map", "name", "ascent", "threshold"}, {}, Usage, parsed)) {
        return *answer;
    }
    // An empty FONT is refused as misuse here, before a load is tried.
    if (parsed.positional.size() != 1 || parsed.positional[0].empty()) {
        return UsageFailure("export takes exactly one FONT", Usage);
    }
    if (const auto missing = MissingOption(parsed, {"o"})) {
        return UsageFailure(*missing + " OUT is missing", Usage);
    }
    if (const auto problem = NotUtf8Option(parsed, {"map", "name"})) {
        return UsageFailure(*problem, Usage);
    }
    const std::string font = parsed.positional[0];
    const std::string out = parsed.Value("o");

    // A given --format wins over the extension, so "-o a.bdf --format bdf1" writes bdf1. An
    // unknown name is not replaced by the extension's format but refused below.
    std::optional<ExportFormat> format = parsed.IsSet("format")
                                             ? formats::ExportFormatNamed(parsed.Value("format"))
                                             : formats::ExportFormatOfPath(out);
    if (!format) {
        return UsageFailure(parsed.IsSet("format")
                                ? "unknown --format '" + parsed.Value("format") +
                                      "' (bdf, bdf1, png, c, gfx or lvgl)"
                                : "OUT's extension names no format (.bdf, .png, .c or .h); "
                                  "give --format",
                            Usage);
    }

    formats::ExportOptions options;
    const std::string mapText =
        parsed.IsSet("map") ? parsed.Value("map") : std::string(charmap::DefaultMapText);
    // A map that fails to parse comes back without a map and with its error set, so the test has
    // to come before map.map is read.
    charmap::MapParse map = charmap::ParseCharacterMap(mapText);
    if (!map.map) {
        return UsageFailure("--map: " + map.error, Usage);
    }
    // Notes do not stop the export; they are told before the font is loaded, and so even if the
    // load then fails.
    for (const std::string& note : map.notes) {
        Tell("--map: " + note);
    }
    // Moves the map out, so map.map must not be used after this.
    options.map = std::move(*map.map);
    options.name = parsed.IsSet("name") ? parsed.Value("name") : formats::IdentifierFromPath(out);
    // Applies to the name taken from OUT as well as to a given one, and for each format, even
    // those whose output is not C.
    if (!formats::IsCIdentifier(options.name)) {
        return UsageFailure("--name '" + options.name + "' is not a C identifier", Usage);
    }
    if (parsed.IsSet("threshold")) {
        // The message below spells out 1 to 15, so it has to be changed together with MinThreshold
        // and MaxThreshold.
        const auto threshold =
            WholeNumber(parsed.Value("threshold"), formats::MinThreshold, formats::MaxThreshold);
        if (!threshold) {
            return UsageFailure("--threshold takes a whole number from 1 to 15", Usage);
        }
        // The value has passed the range check, so the narrowing loses nothing.
        options.threshold = static_cast<std::uint8_t>(*threshold);
    }
    // Stays none without --ascent, which leaves the baseline to the exporter.
    std::optional<int> ascent;
    if (parsed.IsSet("ascent")) {
        // The upper bound is the font's Height, which is not known before the load, so only the
        // sign and the form of the number are checked here.
        ascent = WholeNumber(parsed.Value("ascent"), 0, INT_MAX);
        if (!ascent) {
            return UsageFailure("--ascent takes a whole number from 0 to the font's Height", Usage);
        }
    }

    MemoryStructureLog log;
    // Never destroyed before the process ends, as in resave.
    static FontDocument document;
    if (!ReportLoad(font, document.LoadFont(font, log))) {
        return FileFailed;
    }
    // The second half of the ascent check. Height itself is allowed: with a Height of 16, 16
    // passes and 17 is refused.
    if (ascent && *ascent > document.Header().Height) {
        return UsageFailure("--ascent " + std::to_string(*ascent) +
                                " is beyond the font's Height " +
                                std::to_string(document.Header().Height),
                            Usage);
    }
    options.ascent = ascent;

    const formats::ExportResult result = formats::ExportFont(document, *format, options);
    // Comes before the warnings, so that a refused export tells its reason alone and leaves an
    // existing OUT as it was.
    if (result.refusal) {
        return Refusal(font + ": " + RefusalText(document, *format, *result.refusal));
    }
    WarnAboutMap(result, *format, document.GlyphCount());
    // SaveBytes has already told the user why a save failed, so only the status is left to return.
    return SaveBytes(out, result.bytes) ? Success : FileFailed;
}

} // namespace

const Command ExportCommand{"export", "write a font as BDF, PNG or C source for firmware", Usage,
                            RunExport};

} // namespace zarnik::cli
