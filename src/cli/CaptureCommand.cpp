#include "CommandLine.hpp"
#include "Commands.hpp"
#include "DrawnText.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"
#include "GlyphCopy.hpp"
#include "GuiSession.hpp"
#include "QtText.hpp"
#include "TestFont.hpp"

#include <iostream>
#include <variant>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt capture FILE --glyph N --font FAMILY --size POINTS\n"
    "                          [--bold] [--italic] [--underline] [--strikeout] [--fit]\n"
    "                          --text TEXT -o OUT\n"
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
    "Options:\n"
    "  --glyph N        the glyph to replace, from 1 to the font's glyph count\n"
    "  --font FAMILY    an installed font family, such as \"DejaVu Sans\"\n"
    "  --size POINTS    the size in points, whole or half (such as 10.5), up to 400, or in\n"
    "                   pixels with px (such as 16px), up to 533\n"
    "  --bold, --italic, --underline, --strikeout\n"
    "                   the styles of the font\n"
    "  --text TEXT      the test symbol, UTF-8; several characters make one glyph\n"
    "  --fit            place a lower line in a cell of the font's Height\n"
    "  -o OUT           the font file to write\n"
    "\n"
    "Exit status: 0 written; 1 FILE could not be read, has no glyph N, the family is not\n"
    "installed, the heights differ, or OUT could not be written; 2 usage error.\n";

constexpr int LongestText = 3;

struct CaptureRequest {
    std::string file;
    int glyph = 0;
    QString family;
    TestFontSize size;
    TestFontStyle style;
    bool fit = false;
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
    if (const auto missing = MissingOption(parsed, {"glyph", "font", "size", "o"})) {
        return "capture needs " + *missing;
    }
    if (const auto problem = NotUtf8Option(parsed, {"font", "text"})) {
        return *problem;
    }
    if (!parsed.IsSet("text")) {
        return std::string("capture needs --text");
    }
    const std::optional<int> glyph = WholeNumber(parsed.Value("glyph"), 1, GlyphTableSlots);
    if (!glyph) {
        return "--glyph takes a symbol number from 1 to " + std::to_string(GlyphTableSlots);
    }
    request.glyph = *glyph;
    request.family = TextOf(parsed.Value("font"));
    const std::optional<TestFontSize> size = SizeOfArgument(TextOf(parsed.Value("size")));
    if (!size) {
        return SizeArgumentProblem();
    }
    request.size = *size;
    request.style = {parsed.IsSet("bold"), parsed.IsSet("italic"), parsed.IsSet("underline"),
                     parsed.IsSet("strikeout")};
    request.fit = parsed.IsSet("fit");
    request.text = TextOf(parsed.Value("text"));
    const qsizetype characters = request.text.toUcs4().size();
    if (characters > LongestText) {
        return "--text holds " + std::to_string(characters) +
               " characters; the test symbol has at most " + std::to_string(LongestText);
    }
    request.out = parsed.Value("o");
    return request;
}

int Capture(const CaptureRequest& request) {
    MemoryStructureLog log;
    FontDocument document;
    if (!ReportLoad(request.file, document.LoadFont(request.file, log))) {
        return FileFailed;
    }
    const std::string& file = request.file;
    const std::string noSuchGlyph = file + ": has " + std::to_string(document.GlyphCount()) +
                                    " glyphs; there is no glyph " + std::to_string(request.glyph);

    StartGuiSession();
    const std::string family = request.family.toStdString();
    if (!IsInstalledFamily(request.family)) {
        return Refusal("the font family '" + family + "' is not installed");
    }
    const QFont font = TestSymbolFont(request.family, request.style, request.size.pixels);
    const std::int32_t fontHeight = document.Header().Height;
    const std::string drawnIn = family + " at " + SizeText(request.size);
    std::optional<TextCell> cell;
    if (request.fit) {
        cell = FitCell(font, fontHeight);
        if (!cell) {
            return Refusal("the line of " + drawnIn + " is " + PixelsText(LineHeightOf(font)) +
                           " high, more than the font's Height of " + std::to_string(fontHeight));
        }
    }
    DrawnText drawn(font, request.text, cell);
    const GlyphCopy copy =
        CopyIntoGlyph(document, request.glyph - 1, drawn, request.text.toStdString());
    switch (copy.outcome) {
    case GlyphCopyOutcome::Copied:
        return ReportSave(request.out, document.SaveFont(request.out, log)) ? Success : FileFailed;
    case GlyphCopyOutcome::NoFontLoaded:
    case GlyphCopyOutcome::SlotEmpty:
        return Refusal(noSuchGlyph);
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

int RunCapture(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer = AnswerHelpOrMisuse(arguments, {"glyph", "font", "size", "text", "o"},
                                               {"bold", "italic", "underline", "strikeout", "fit"},
                                               Usage, parsed)) {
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
