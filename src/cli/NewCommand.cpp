#include "CharacterSet.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"
#include "GuiSession.hpp"
#include "ProgressBar.hpp"
#include "TestFont.hpp"

#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <variant>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt new --font FAMILY --height H --chars CHARS -o OUT\n"
    "                      [--bold] [--italic] [--width W]\n"
    "\n"
    "Makes a new Zarnik font of glyphs H pixels high, glyph n being the n-th character of\n"
    "CHARS drawn in the installed font FAMILY exactly as the editor's copy command draws and\n"
    "captures a test symbol, and writes it to OUT; an existing OUT is replaced only once the\n"
    "new file is completely on disk.\n"
    "\n"
    "FAMILY is drawn at the size whose line height is exactly H: the largest whole point size\n"
    "that has it (as the editor's font dialog offers), else the largest half point size, from\n"
    "0.5 to 400 points at 96 dpi. The size used is reported on standard error.\n"
    "\n"
    "CHARS, at most 223 characters, is one of:\n"
    "  TEXT               UTF-8 text, one glyph a character, such as \"0123456789\"\n"
    "  U+0020-U+007E      the code points of a range, both ends included\n"
    "  cp1251:0x20-0xFE   the characters of a range of code page 1251 bytes; 0x98, which has\n"
    "                     no character, keeps its glyph as U+FFFD so that glyph n stays the\n"
    "                     n-th byte of the range\n"
    "CHARS is a range when it starts with U+ and a hex digit, or with cp1251:. A character\n"
    "FAMILY has no glyph for is drawn as Qt's font fallback draws it, and reported.\n"
    "\n"
    "The header's Width is the widest glyph's WidthPixels, A, B and C are 0, and every\n"
    "glyph's SpaceLeft and SpaceRight are 0.\n"
    "\n"
    "Options:\n"
    "  --font FAMILY   an installed font family, such as \"DejaVu Sans\"\n"
    "  --height H      the font's Height in pixels\n"
    "  --chars CHARS   the characters, as above\n"
    "  -o OUT          the font file to write\n"
    "  --bold, --italic\n"
    "                  the styles of the font\n"
    "  --width W       the header's Width instead of the widest glyph's\n"
    "\n"
    "Exit status: 0 written; 1 the family is not installed, no size has the line height H,\n"
    "or OUT could not be written; 2 usage error.\n";

struct NewFontRequest {
    QString family;
    std::int32_t height = 0;
    CharacterSet characters;
    TestFontStyle style;
    std::optional<std::int32_t> width;
    std::string out;
};

std::variant<NewFontRequest, std::string> ReadRequest(const ParsedArguments& parsed) {
    if (!parsed.positional.empty()) {
        return "new takes no FILE, only options; the file to write is -o OUT";
    }
    if (const auto missing = MissingOption(parsed, {"font", "height", "o"})) {
        return "new needs " + *missing;
    }
    if (!parsed.IsSet("chars")) {
        return std::string("new needs --chars");
    }
    if (const auto problem = NotUtf8Option(parsed, {"font", "chars"})) {
        return *problem;
    }
    NewFontRequest request;
    request.family = TextOf(parsed.Value("font"));
    const std::optional<int> height =
        WholeNumber(parsed.Value("height"), 1, std::numeric_limits<int>::max());
    if (!height) {
        return std::string("--height takes a whole number of pixels from 1");
    }
    request.height = *height;
    request.characters = ParseCharacterSet(parsed.Value("chars"));
    if (!request.characters.error.empty()) {
        return "--chars: " + request.characters.error;
    }
    const std::size_t count = request.characters.characters.size();
    if (count == 0) {
        return std::string("--chars gives no character");
    }
    if (count > static_cast<std::size_t>(GlyphTableSlots)) {
        return "--chars gives " + std::to_string(count) + " characters; a font holds at most " +
               std::to_string(GlyphTableSlots);
    }
    request.style.bold = parsed.IsSet("bold");
    request.style.italic = parsed.IsSet("italic");
    if (parsed.IsSet("width")) {
        request.width = WholeNumber(parsed.Value("width"), 0, std::numeric_limits<int>::max());
        if (!request.width) {
            return std::string("--width takes a whole number from 0");
        }
    }
    request.out = parsed.Value("o");
    return request;
}

// A whole point size keeps the font in reach of the editor's font dialog; among equals the
// largest fills the line best.
TestFontSize PreferredSize(const std::vector<TestFontSize>& sizes) {
    const auto whole = [](const TestFontSize& size) {
        return size.points == std::floor(size.points);
    };
    const auto last = std::find_if(sizes.rbegin(), sizes.rend(), whole);
    return last != sizes.rend() ? *last : sizes.back();
}

int MakeFont(const NewFontRequest& request) {
    const GuiSession session;
    const std::string family = request.family.toStdString();
    if (!IsInstalledFamily(request.family)) {
        return Refusal("the font family '" + family + "' is not installed");
    }
    QtTextRaster raster;
    const std::vector<TestFontSize> sizes =
        SizesOfLineHeight(raster, request.family, request.style, request.height);
    if (sizes.empty()) {
        return Refusal("no size of " + family + " from 0.5 to " + PointsText(LargestPoints) +
                       " pt has a line height of " + std::to_string(request.height) + " pixels");
    }
    const TestFontSize size = PreferredSize(sizes);
    const QFont font = TestSymbolFont(request.family, request.style, size.pixels);
    Tell(family + " at " + PointsText(size.points) + " pt (" + std::to_string(size.pixels) +
         " pixels) has the line height " + std::to_string(request.height));
    raster.SetFont(font);

    const std::u32string& characters = request.characters.characters;
    const QRawFont rawFont = QRawFont::fromFont(font);
    std::vector<GlyphRecord> glyphs;
    std::vector<std::string> notes = request.characters.notes;
    {
        ProgressBar progress("Drawing glyphs", static_cast<int>(characters.size()));
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const char32_t c = characters[i];
            glyphs.push_back(CaptureText(raster, QString::fromUcs4(&c, 1), GlyphRecord{}).glyph);
            if (!rawFont.supportsCharacter(static_cast<uint>(c))) {
                notes.push_back(family + " has no glyph for " + CodePointName(c) + " (glyph " +
                                std::to_string(i + 1) + "); the font's fallback draws it");
            }
            progress.Advance();
        }
    }
    for (const std::string& note : notes) {
        Tell(note);
    }

    std::int32_t widest = 0;
    for (const GlyphRecord& glyph : glyphs) {
        widest = std::max(widest, glyph.WidthPixels);
    }
    FontDocument document;
    if (!document.NewFont({request.height, request.width.value_or(widest), 0, 0, 0},
                          std::move(glyphs))) {
        return Refusal("the drawn glyphs do not fit a font of Height " +
                       std::to_string(request.height) + "; nothing was written");
    }
    MemoryStructureLog log;
    return ReportSave(request.out, document.SaveFont(request.out, log)) ? Success : FileFailed;
}

int RunNew(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer = AnswerHelpOrMisuse(arguments, {"font", "height", "chars", "o", "width"},
                                               {"bold", "italic"}, Usage, parsed)) {
        return *answer;
    }
    const auto request = ReadRequest(parsed);
    if (const auto* problem = std::get_if<std::string>(&request)) {
        return UsageFailure(*problem, Usage);
    }
    return MakeFont(std::get<NewFontRequest>(request));
}

} // namespace

const Command NewCommand{"new", "make a font of characters drawn in an installed font", Usage,
                         RunNew};

} // namespace zarnik::cli
