/*
 * Replaces one glyph of a font with text drawn in an installed font and saves the result.
 * RunCapture parses the arguments, ReadRequest turns them into a checked CaptureRequest, and
 * Capture carries it out. Drawing picks the font and, for the fitted modes, the cell that holds
 * the text; CopyIntoGlyph then changes the document in memory, and SaveFont runs only after that
 * copy succeeded. ReadRequest and Drawing return either their result or what ended them, so a
 * refusal stops the command before OUT is touched.
 */
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "DrawnText.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"
#include "FontDrawing.hpp"
#include "GlyphCopy.hpp"
#include "GuiSession.hpp"
#include "QtText.hpp"
#include "TestFont.hpp"
#include "TestSymbolFont.hpp"

#include <iostream>
#include <variant>

namespace zarnik::cli {

namespace {

// UsageFailure cuts the command's name out of the first line, so that line has to keep its form.
// The limits quoted here, such as 3 characters or 256 MiB, are plain text and do not follow the
// constants used by the checks.
constexpr std::string_view Usage =
    "Usage: zarnik-fnt capture FILE --glyph N --font FAMILY --size POINTS\n"
    "                          [--bold] [--italic] [--underline] [--strikeout]\n"
    "                          [--fit | --fit-ink] --text TEXT -o OUT\n"
    "\n"
    "Does what the editor's copy command does: draws TEXT (at most 3 characters) white on\n"
    "black in the font FAMILY at POINTS on a 96 dpi screen, turns the drawing into 4-bit\n"
    "pixels and puts it in place of glyph N (its symbol number, from 1) of the Zarnik font\n"
    "FILE, keeping that glyph's SpaceLeft and SpaceRight. The font is written to OUT (which\n"
    "may be FILE); an existing OUT is replaced only once the new file is completely on disk.\n"
    "A FILE cut short or of more than 223 glyphs is used with the glyphs it keeps, after a\n"
    "warning, as the editor does.\n"
    "\n"
    "As in the editor, the text's line height in that font must equal the font's Height;\n"
    "if it does not, nothing is written and the sizes of FAMILY that have that line height\n"
    "are listed.\n"
    "\n"
    "With --fit the line height may be less than the font's Height: the text is placed in a\n"
    "cell of Height rows on the baseline that zarnik-fnt new --fit gives every glyph of a font\n"
    "of that family and size, the rows left over blank above and below the line.\n"
    "\n"
    "With --fit-ink the ink of TEXT is placed in the middle of a cell of Height rows, as\n"
    "zarnik-fnt new --fit-ink places the ink of its characters; --size may then be left out\n"
    "for the largest size at which that ink takes at most Height rows.\n"
    "\n"
    "With --fit or --fit-ink the glyph made takes at most 256 MiB (ceil(width / 2) x Height\n"
    "bytes); a larger one is a usage error.\n"
    "\n"
    "Options:\n"
    "  --glyph N        the glyph to replace, from 1 to the font's glyph count\n"
    "  --font FAMILY    an installed font family, such as \"DejaVu Sans\"\n"
    "  --size POINTS    the size in points, whole or half (such as 10.5), up to 400, or in\n"
    "                   pixels with px (such as 16px), up to 533\n"
    "  --bold, --italic, --underline, --strikeout\n"
    "                   the styles of the font\n"
    "  --text TEXT      the test symbol, UTF-8; several characters make one glyph\n"
    "  --fit            place a lower line in a cell of the font's Height\n"
    "  --fit-ink        place the ink of TEXT in a cell of the font's Height\n"
    "  -o OUT           the font file to write\n"
    "\n"
    "Exit status: 0 written; 1 FILE could not be read, has no glyph N, the family is not\n"
    "installed, the heights differ, or OUT could not be written; 2 usage error.\n";

// The pixels of a fitted cell, so that a damaged or huge Height asks for no more memory.
constexpr std::int64_t LargestCellBytes = LargestFittedGlyphBytes;

// ReadRequest hands this out only once the rules hold that Capture and Drawing rely on: glyph lies
// in 1 to GlyphTableSlots, out is not empty, and size is set unless fitting is Ink.
struct CaptureRequest {
    std::string file;
    // Counted from 1, as the user types it.
    int glyph = 0;
    QString family;
    // None only with FontFitting::Ink, where the choice of size is left to ChooseFontDrawing.
    std::optional<TestFontSize> size;
    TestFontStyle style;
    FontFitting fitting = FontFitting::Exact;
    QString text;
    std::string out;
};

// The request, or the usage problem.
std::variant<CaptureRequest, std::string> ReadRequest(const ParsedArguments& parsed) {
    CaptureRequest request;
    if (parsed.positional.size() != 1) {
        return std::string("capture takes exactly one FILE");
    }
    request.file = parsed.positional[0];
    if (const auto missing = MissingOption(parsed, {"glyph", "font", "o"})) {
        return "capture needs " + *missing;
    }
    if (parsed.IsSet("fit") && parsed.IsSet("fit-ink")) {
        return std::string("--fit and --fit-ink exclude each other");
    }
    // The two flags cannot both be set here, so the order of these tests does not matter.
    request.fitting = parsed.IsSet("fit")       ? FontFitting::Line
                      : parsed.IsSet("fit-ink") ? FontFitting::Ink
                                                : FontFitting::Exact;
    // Drawing reads the size without a test in exact mode, so a missing one has to be caught here.
    if (!parsed.IsSet("size") && request.fitting != FontFitting::Ink) {
        return std::string("capture needs --size");
    }
    // Comes before TextOf, so that bytes which are not well-formed are refused rather than
    // converted.
    if (const auto problem = NotUtf8Option(parsed, {"font", "text"})) {
        return *problem;
    }
    // Kept out of the MissingOption list above, which counts an empty value as missing. Here only
    // an absent --text is refused; an empty one goes on to FitsTestSymbol.
    if (!parsed.IsSet("text")) {
        return std::string("capture needs --text");
    }
    // The font is not loaded yet, so this checks against the size of the glyph table only. A
    // number within it but beyond the glyphs of this font is refused in Capture.
    const std::optional<int> glyph = WholeNumber(parsed.Value("glyph"), 1, GlyphTableSlots);
    if (!glyph) {
        return "--glyph takes a symbol number from 1 to " + std::to_string(GlyphTableSlots);
    }
    request.glyph = *glyph;
    request.family = TextOf(parsed.Value("font"));
    if (parsed.IsSet("size")) {
        request.size = SizeOfArgument(TextOf(parsed.Value("size")));
        // Without this test a size that cannot be read would look like a --size left out, which
        // --fit-ink accepts.
        if (!request.size) {
            return SizeArgumentProblem();
        }
    }
    request.style = {parsed.IsSet("bold"), parsed.IsSet("italic"), parsed.IsSet("underline"),
                     parsed.IsSet("strikeout")};
    request.text = TextOf(parsed.Value("text"));
    if (!FitsTestSymbol(request.text)) {
        // Counts code points rather than the UTF-16 units of QString, so a character beyond
        // U+FFFF, which takes two units, is reported as one.
        return "--text holds " + std::to_string(request.text.toUcs4().size()) +
               " characters; the test symbol has at most " + std::to_string(LongestTestSymbol);
    }
    request.out = parsed.Value("o");
    return request;
}

// The shift by 20 bits turns bytes into MiB: 268435456 bytes are told as 256.
std::string CellOverBudget(std::int32_t height) {
    return "a cell of " + std::to_string(height) + " rows makes a glyph of more than " +
           std::to_string(LargestCellBytes >> 20) + " MiB; --fit and --fit-ink take no more";
}

// The font and the cell the text is drawn in, or the exit status after telling why there is
// none.
std::variant<std::pair<QFont, std::optional<TextCell>>, int> Drawing(const CaptureRequest& request,
                                                                     std::int32_t fontHeight) {
    const std::string family = request.family.toStdString();
    // No cell in exact mode: the text keeps its own line height, and CopyIntoGlyph reports when
    // that differs from the font's Height.
    if (request.fitting == FontFitting::Exact) {
        return std::pair(TestSymbolFont(request.family, request.style, request.size->pixels),
                         std::optional<TextCell>());
    }
    const std::u32string text = request.text.toStdU32String();
    const std::vector<char32_t> characters(text.begin(), text.end());
    // The fitted modes pass the size on as it is, possibly none, together with the characters of
    // this text.
    const auto choice = ChooseFontDrawing(
        {request.family, request.style, fontHeight, request.fitting, request.size, characters});
    if (const auto* drawing = std::get_if<FontDrawing>(&choice)) {
        return std::pair(drawing->font, drawing->cell);
    }
    const FontDrawingRefusal& refusal = std::get<FontDrawingRefusal>(choice);
    const std::string height = std::to_string(fontHeight);
    // Each problem with numbers of its own returns its message from the switch; the rest share the
    // one after it.
    switch (refusal.problem) {
    case FontDrawingProblem::LineHigherThanTheCell:
        return Refusal("the line of " + family + " at " + SizeText(refusal.size) + " is " +
                       std::to_string(refusal.lineHeight) +
                       " pixels high, more than the font's Height of " + height);
    case FontDrawingProblem::InkHigherThanTheCell:
        // For this problem lineHeight carries the rows of the ink, not of the line.
        return Refusal("the ink of the text in " + family + " at " + SizeText(refusal.size) +
                       " is " + std::to_string(refusal.lineHeight) +
                       " rows high, more than the font's Height of " + height);
    case FontDrawingProblem::GlyphOverTheBudget:
        // Ends with status 2 where the other refusals here give 1, since the usage text counts a
        // glyph over the limit as a usage error.
        return UsageFailure(CellOverBudget(fontHeight), Usage);
    case FontDrawingProblem::NoSizeHasTheLineHeight:
    case FontDrawingProblem::NoSizeFitsTheHeight:
    case FontDrawingProblem::LineHeightDiffers:
        break;
    }
    return Refusal("no size of " + family + " from 1 to " + std::to_string(LargestPixelSize()) +
                   " pixels puts the ink of the text in " + height + " rows");
}

// Returns the exit status. The checks run from the cheap to the costly: load the font, look for
// the family, choose the drawing, measure it, and only then draw into the glyph. All changes stay
// in document until SaveFont.
int Capture(const CaptureRequest& request) {
    MemoryStructureLog log;
    FontDocument document;
    if (!ReportLoad(request.file, document.LoadFont(request.file, log))) {
        return FileFailed;
    }
    const std::string& file = request.file;
    // Built ahead because two outcomes of the copy below share it.
    const std::string noSuchGlyph = file + ": has " + std::to_string(document.GlyphCount()) +
                                    " glyphs; there is no glyph " + std::to_string(request.glyph);

    // Has to precede the first font query, as Qt needs its application object before fonts are
    // used. Coming after the load, it is not reached for a FILE that cannot be read.
    StartGuiSession();
    const std::string family = request.family.toStdString();
    if (!IsInstalledFamily(request.family)) {
        return Refusal("the font family '" + family + "' is not installed");
    }
    const std::int32_t fontHeight = document.Header().Height;
    // A row of a glyph with any width takes at least one byte, so a Height above the limit is over
    // it at whatever width. Refusing it here spares the search for a size.
    if (request.fitting != FontFitting::Exact && fontHeight > LargestCellBytes) {
        return UsageFailure(CellOverBudget(fontHeight), Usage);
    }
    const auto drawing = Drawing(request, fontHeight);
    if (const int* refused = std::get_if<int>(&drawing)) {
        return *refused;
    }
    // Both names refer into drawing, which therefore has to outlive their use.
    const auto& [font, cell] = std::get<std::pair<QFont, std::optional<TextCell>>>(drawing);
    const std::string drawnIn = family + " at " + SizeText(request.size.value_or(TestFontSize{}));
    DrawnText drawn(font, request.text, cell);
    // Two pixels share a byte and an odd width rounds up: 13 pixels at Height 16 make (13 + 1) / 2
    // = 7 bytes a row, 112 in all. The width is widened to 64 bits first, so that the product with
    // a large Height does not overflow 32 bits.
    const std::int64_t cellBytes =
        (std::int64_t{drawn.TextWidth(request.text.toStdString())} + 1) / 2 * fontHeight;
    // Tests that there is a cell, so the limit binds the fitted modes only.
    if (cell && cellBytes > LargestCellBytes) {
        return UsageFailure(CellOverBudget(fontHeight), Usage);
    }
    // The document counts glyphs from 0, so --glyph 34 replaces index 33.
    const GlyphCopy copy =
        CopyIntoGlyph(document, request.glyph - 1, drawn, request.text.toStdString());
    switch (copy.outcome) {
    case GlyphCopyOutcome::Copied:
        // The only place that writes a file. A failed save gives status 1, after ReportSave.
        return ReportSave(request.out, document.SaveFont(request.out, log)) ? Success : FileFailed;
    case GlyphCopyOutcome::NoFontLoaded:
    case GlyphCopyOutcome::SlotEmpty:
        return Refusal(noSuchGlyph);
    // Lists the sizes that would pass, found by the font's Height and the same family and style,
    // so the user can repeat the command with one of them.
    case GlyphCopyOutcome::HeightDiffers:
        return Refusal("the test symbol is " + PixelsText(copy.measuredHeight) + " high in " +
                       drawnIn + ", but the font's Height is " + std::to_string(fontHeight) +
                       "; sizes of " + family + " with that line height: " +
                       SizesText(SizesOfLineHeight(request.family, request.style, fontHeight)));
    case GlyphCopyOutcome::GlyphRefused:
        break;
    }
    return Refusal("the captured glyph does not fit the font; nothing was written");
}

// The entry point held by CaptureCommand. Help and unknown options are answered before the values
// are looked at, so --help works without FILE or any required option.
int RunCapture(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer = AnswerHelpOrMisuse(
            arguments, {"glyph", "font", "size", "text", "o"},
            {"bold", "italic", "underline", "strikeout", "fit", "fit-ink"}, Usage, parsed)) {
        return *answer;
    }
    const auto request = ReadRequest(parsed);
    if (const auto* problem = std::get_if<std::string>(&request)) {
        return UsageFailure(*problem, Usage);
    }
    return Capture(std::get<CaptureRequest>(request));
}

} // namespace

const Command CaptureCommand{"capture", "replace a glyph by text drawn in an installed font", Usage,
                             RunCapture};

} // namespace zarnik::cli
