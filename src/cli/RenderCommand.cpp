#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FontDocument.hpp"
#include "GlyphSheet.hpp"
#include "GuiSession.hpp"

#include <QBuffer>

#include <iostream>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt render FILE -o SHEET.png [--scale N]\n"
    "\n"
    "Draws every glyph of the Zarnik font FILE into the PNG picture SHEET.png, laid out as\n"
    "the editor's symbol grid: 16 cells a row, glyph n in column (n - 1) mod 16 and row\n"
    "(n - 1) div 16, each cell with its symbol number above the glyph. Pixels are the\n"
    "editor's sixteen greys; the rest of a cell beyond the glyph's width is blue. Cells are as\n"
    "large as the largest glyph. A FILE cut short or of more than 223 glyphs is drawn with\n"
    "the glyphs it keeps, after a warning. An existing SHEET.png is replaced only once the\n"
    "new file is completely on disk.\n"
    "\n"
    "Options:\n"
    "  -o SHEET.png   the picture to write\n"
    "  --scale N      draw every glyph pixel as N x N pixels, from 1 (the default) to 64,\n"
    "                 without smoothing\n"
    "\n"
    "Exit status: 0 written; 1 FILE could not be read, the sheet would be larger than\n"
    "32767 pixels a side, or SHEET.png could not be written; 2 usage error.\n";

constexpr int LargestScale = 64;

int RunRender(const Arguments& arguments) {
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("o"), {}, "value"));
    parser.addOption(QCommandLineOption(QStringLiteral("scale"), {}, "value", "1"));
    if (const auto answer = AnswerHelpOrMisuse(parser, arguments, Usage)) {
        return *answer;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        return UsageFailure("render takes exactly one FILE", Usage);
    }
    if (MissingOption(parser, {"o"})) {
        return UsageFailure("render needs -o SHEET.png", Usage);
    }
    const std::optional<int> scale = WholeNumber(parser.value("scale"), 1, LargestScale);
    if (!scale) {
        return UsageFailure(
            "--scale takes a whole number from 1 to " + std::to_string(LargestScale), Usage);
    }

    StderrMessages messages;
    MemoryStructureLog log;
    FontDocument document;
    if (!document.LoadFont(PathOf(files[0]), log, messages)) {
        return FileFailed;
    }
    const GuiSession session;
    const QImage sheet = PaintGlyphSheet(document, *scale);
    if (sheet.isNull()) {
        return Refusal("the sheet of " + files[0].toStdString() + " at scale " +
                       std::to_string(*scale) + " would be larger than " +
                       std::to_string(LargestSheetSide) + " pixels a side; nothing was written");
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!sheet.save(&buffer, "PNG")) {
        return Refusal("the sheet could not be encoded as PNG; nothing was written");
    }
    const std::string_view bytes(png.constData(), static_cast<std::size_t>(png.size()));
    return SaveBytes(PathOf(parser.value("o")), bytes) ? Success : FileFailed;
}

} // namespace

const Command RenderCommand{"render", "draw every glyph of a font file into a PNG picture", Usage,
                            RunRender};

} // namespace zarnik::cli
