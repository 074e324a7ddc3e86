#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"
#include "GuiSession.hpp"
#include "TestFont.hpp"

#include <cmath>
#include <iostream>
#include <variant>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt capture FILE --glyph N --font FAMILY --size POINTS\n"
    "                          [--bold] [--italic] [--underline] [--strikeout]\n"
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
    "Options:\n"
    "  --glyph N        the glyph to replace, from 1 to the font's glyph count\n"
    "  --font FAMILY    an installed font family, such as \"DejaVu Sans\"\n"
    "  --size POINTS    the size in points, whole or half (such as 10.5), up to 400\n"
    "  --bold, --italic, --underline, --strikeout\n"
    "                   the styles of the font\n"
    "  --text TEXT      the test symbol, UTF-8; several characters make one glyph\n"
    "  -o OUT           the font file to write\n"
    "  --               ends the options; a FILE after it may start with -\n"
    "\n"
    "Exit status: 0 written; 1 FILE could not be read, has no glyph N, the family is not\n"
    "installed, the heights differ, or OUT could not be written; 2 usage error.\n";

constexpr int LongestText = 3;

struct CaptureRequest {
    std::string file;
    int glyph = 0;
    QString family;
    double points = 0;
    TestFontStyle style;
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
    bool isNumber = false;
    request.points = QString::fromStdString(parsed.Value("size")).toDouble(&isNumber);
    if (!isNumber || !(request.points > 0 && request.points <= LargestPoints) ||
        std::floor(request.points * 2) != request.points * 2) {
        return std::string("--size takes a whole or half size in points up to 400, such as 12 "
                           "or 10.5");
    }
    request.style = {parsed.IsSet("bold"), parsed.IsSet("italic"), parsed.IsSet("underline"),
                     parsed.IsSet("strikeout")};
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
    if (request.glyph > document.GlyphCount()) {
        return Refusal(file + ": has " + std::to_string(document.GlyphCount()) +
                       " glyphs; there is no glyph " + std::to_string(request.glyph));
    }

    const GuiSession session;
    const std::string family = request.family.toStdString();
    if (!IsInstalledFamily(request.family)) {
        return Refusal("the font family '" + family + "' is not installed");
    }
    QtTextRaster raster;
    raster.SetFont(TestSymbolFont(request.family, request.style, PixelsOfPoints(request.points)));
    raster.SetText(request.text);
    const std::int32_t height = raster.TextHeight(request.text.toStdString());
    const std::int32_t fontHeight = document.Header().Height;
    if (height != fontHeight) {
        const std::vector<TestFontSize> sizes =
            SizesOfLineHeight(raster, request.family, request.style, fontHeight);
        return Refusal("the test symbol is " + std::to_string(height) + " pixels high in " +
                       family + " at " + PointsText(request.points) + " pt, but the font's " +
                       "Height is " + std::to_string(fontHeight) + "; sizes of " + family +
                       " with that line height: " + SizesText(sizes));
    }

    const int index = request.glyph - 1;
    CapturedGlyph captured = CaptureText(raster, request.text, document.Glyph(index));
    if (!document.ReplaceGlyph(index, std::move(captured.glyph), captured.height)) {
        return Refusal("the captured glyph does not fit the font; nothing was written");
    }
    return ReportSave(request.out, document.SaveFont(request.out, log)) ? Success : FileFailed;
}

int RunCapture(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer =
            AnswerHelpOrMisuse(arguments, {"glyph", "font", "size", "text", "o"},
                               {"bold", "italic", "underline", "strikeout"}, Usage, parsed)) {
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
