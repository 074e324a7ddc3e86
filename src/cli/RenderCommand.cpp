/*
 * Loads a font, paints its glyphs on one sheet, encodes that as PNG in memory and saves the bytes
 * under the name given with -o. A stage runs only when the one before it succeeded, and the output
 * file is touched by the last alone, so an earlier failure leaves an existing picture as it was.
 * RunRender drives the stages and turns their results into the exit code, and RenderCommand makes
 * it available to the program's command table.
 */
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"
#include "GlyphSheet.hpp"
#include "GuiSession.hpp"

#include <QBuffer>
#include <QImageWriter>

#include <iostream>

namespace zarnik::cli {

namespace {

// The limits 64, 32767 and 134217728 are typed out here, while the error messages below build
// theirs from the constants, so a changed limit has to be changed in this text too.
constexpr std::string_view Usage =
    "Usage: zarnik-fnt render FILE -o SHEET.png [--scale N]\n"
    "\n"
    "Draws every glyph of the Zarnik font FILE into the PNG picture SHEET.png, laid out as\n"
    "the editor's symbol grid: 16 cells a row, glyph n in column (n - 1) mod 16 and row\n"
    "(n - 1) div 16, each cell with its symbol number above the glyph. Pixels are the\n"
    "editor's sixteen greys; the rest of a cell beyond the glyph's width is blue. Cells are as\n"
    "large as the largest glyph shows: no wider than the 2 x WidthBytes pixels its rows\n"
    "hold. A FILE cut short or of more than 223 glyphs is drawn with the glyphs it keeps,\n"
    "after a warning. An existing SHEET.png is replaced only once the new file is completely\n"
    "on disk.\n"
    "\n"
    "Options:\n"
    "  -o SHEET.png   the picture to write\n"
    "  --scale N      draw every glyph pixel as N x N pixels, from 1 (the default) to 64,\n"
    "                 without smoothing\n"
    "  --             ends the options; a FILE after it may start with -\n"
    "\n"
    "Exit status: 0 written; 1 FILE could not be read, the sheet would be larger than\n"
    "32767 pixels a side or 128 M (134217728) pixels in all, there is no memory for it, or\n"
    "SHEET.png could not be written; 2 usage error.\n";

constexpr int LargestScale = 64;
// Qt's PNG quality for zlib level 3 (it takes quality q as level (100 - q) x 9 / 91): the sheet's
// long runs of one colour compress nearly as well as at the default level 6, in half the time.
constexpr int PngQuality = 65;

std::string SheetSize(const GlyphSheet& sheet) {
    return std::to_string(sheet.width) + " x " + std::to_string(sheet.height) + " pixels";
}

// Both size limits share the opening words in atScale; running out of memory is worded without the
// scale. The empty text for None is not reached from RunRender, which asks only when there is a
// problem.
std::string SheetProblem(const GlyphSheet& sheet, int scale) {
    const std::string atScale =
        "the sheet at scale " + std::to_string(scale) + " would be " + SheetSize(sheet) + ", ";
    switch (sheet.problem) {
    case GlyphSheet::Problem::SideTooLong:
        return atScale + "more than " + std::to_string(LargestSheetSide) + " pixels a side";
    case GlyphSheet::Problem::TooManyPixels:
        // The shift divides by 1048576, so a budget of 134217728 pixels reads as 128 M.
        return atScale + "more than the budget of " + std::to_string(LargestSheetPixels) +
               " pixels (" + std::to_string(LargestSheetPixels >> 20) + " M)";
    case GlyphSheet::Problem::OutOfMemory:
        return "out of memory for the sheet of " + SheetSize(sheet);
    case GlyphSheet::Problem::None:
        break;
    }
    return {};
}

int RunRender(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer = AnswerHelpOrMisuse(arguments, {"o", "scale"}, {}, Usage, parsed)) {
        return *answer;
    }
    if (parsed.positional.size() != 1) {
        return UsageFailure("render takes exactly one FILE", Usage);
    }
    if (MissingOption(parsed, {"o"})) {
        return UsageFailure("render needs -o SHEET.png", Usage);
    }
    // Without --scale the value is 1. A value that is given but is not a whole number in range
    // leaves scale empty, so a mistake ends as a usage error and does not fall back to the
    // default.
    const std::optional<int> scale =
        parsed.IsSet("scale") ? WholeNumber(parsed.Value("scale"), 1, LargestScale) : 1;
    if (!scale) {
        return UsageFailure(
            "--scale takes a whole number from 1 to " + std::to_string(LargestScale), Usage);
    }

    const std::string& file = parsed.positional[0];
    // LoadFont needs a log to write to; render prints none of its lines.
    MemoryStructureLog log;
    FontDocument document;
    if (!ReportLoad(file, document.LoadFont(file, log))) {
        return FileFailed;
    }
    // Started only after the font is loaded, so help, usage errors and unreadable files end
    // without it, and before any painting.
    StartGuiSession();
    const GlyphSheet sheet = PaintGlyphSheet(document, *scale);
    if (sheet.problem != GlyphSheet::Problem::None) {
        return Refusal(file + ": " + SheetProblem(sheet, *scale) + "; nothing was written");
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // For quality 65 the formula above gives 35 x 9 / 91 = 3.46, cut to level 3.
    writer.setQuality(PngQuality);
    if (!writer.write(sheet.image)) {
        return Refusal(file + ": the sheet could not be encoded as PNG; nothing was written");
    }
    // A view into png, not a copy: png must stay alive and unchanged until SaveBytes returns.
    const std::string_view bytes(png.constData(), static_cast<std::size_t>(png.size()));
    return SaveBytes(parsed.Value("o"), bytes) ? Success : FileFailed;
}

} // namespace

const Command RenderCommand{"render", "draw every glyph of a font file into a PNG picture", Usage,
                            RunRender};

} // namespace zarnik::cli
