/*
 * Makes a font file by drawing characters in an installed font. ReadRequest checks the whole
 * command line first and needs no Qt application; MakeFont then starts one, lets ChooseDrawing
 * settle the size and placement, draws the glyphs and saves them through a FontDocument. Glyph
 * order is the order of the character map throughout, so index i in the map is glyph i + 1 in
 * messages and in the font. Misuse of options ends in a usage failure, while trouble with fonts or
 * files ends with a plain failure.
 */
#include "CharacterMap.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"
#include "FontDrawing.hpp"
#include "GuiSession.hpp"
#include "ProgressBar.hpp"
#include "QtText.hpp"
#include "TestFont.hpp"

#include <QRawFont>

#include <iostream>
#include <limits>
#include <variant>

namespace zarnik::cli {

namespace {

// The limits named in this text are typed by hand, while the code checks constants such as
// LargestFittedHeight and GlyphTableSlots; a change to one of them needs a change here too.
constexpr std::string_view Usage =
    "Usage: zarnik-fnt new --font FAMILY --height H --chars CHARS -o OUT\n"
    "                      [--bold] [--italic] [--width W] [--fit | --fit-ink]\n"
    "                      [--size SIZE]\n"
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
    "With --fit, for heights no size's line height meets: FAMILY is drawn at the largest\n"
    "size, in whole pixels, whose line height is at most H, and each glyph's line is placed in\n"
    "a cell of H rows on a baseline shared by every glyph, the rows left over blank and split\n"
    "above and below the line as the font's ascent and descent are.\n"
    "\n"
    "With --fit-ink, so that the characters themselves fill the height: FAMILY is drawn at the\n"
    "largest size, in whole pixels, at which the ink of all of CHARS, on one baseline, takes at\n"
    "most H rows, and each glyph is placed in a cell of H rows on that baseline, the ink in the\n"
    "middle (a spare odd row below). A digits-only font of H 24 has digits 24 rows high.\n"
    "\n"
    "With --fit or --fit-ink, H is at most 400, the editor's largest.\n"
    "\n"
    "--size gives the size instead: its line height must be H, or at most H with --fit, or the\n"
    "ink of CHARS at most H rows with --fit-ink.\n"
    "\n"
    "CHARS, at most 223 characters, is a character map, one of:\n"
    "  cp1251             the 223 bytes 0x20-0x7E and 0x80-0xFF of code page 1251 in byte\n"
    "                     order; 0x98, which has no character, keeps its place as a blank\n"
    "                     glyph of WidthPixels 0; koi8-r, iso8859-1, iso8859-5 and cp437 the\n"
    "                     same for their code pages\n"
    "  ascii, digits      the characters of 0x20-0x7E; 0 to 9\n"
    "  cp1251:0x20-0x7E,0xC0-0xFF\n"
    "                     bytes and ranges of bytes of a code page, also koi8-r:, iso8859-1:,\n"
    "                     iso8859-5: and cp437:; in a range of cp1251, 0x98 is drawn as U+FFFD\n"
    "                     so that glyph n stays the n-th byte of the range\n"
    "  U+0020-U+007E,U+0410-U+044F\n"
    "                     code points and ranges of them, both ends included\n"
    "  TEXT               UTF-8 text, one glyph a character, such as \"0123456789\"\n"
    "  text:TEXT          the same, for a text that would read as one of the other forms\n"
    "  @FILE              a file of one character a line, as U+XXXX or the character itself,\n"
    "                     # starting a comment\n"
    "CHARS is a list of code points when it starts with U+ and a hex digit. Names and\n"
    "prefixes are case-insensitive. A character FAMILY has no glyph for is drawn as Qt's font\n"
    "fallback draws it, and reported.\n"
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
    "  --fit           draw at the largest size whose line height is at most H, as above\n"
    "  --fit-ink       draw at the largest size whose ink of CHARS is at most H rows high\n"
    "  --size SIZE     draw at SIZE: points, whole or half (such as 10.5), up to 400, or\n"
    "                  pixels with px (such as 16px), up to 533\n"
    "\n"
    "Exit status: 0 written; 1 the family is not installed, no size has the line height H\n"
    "(at most H with --fit, the ink at most H with --fit-ink), or OUT could not be written;\n"
    "2 usage error.\n";

// The editor's largest height for a new font; fitting a line or ink takes no more.
constexpr int LargestFittedHeight = 400;

// A checked command line. width and size stay empty when the user leaves the choice to the
// program, which is why they are optional rather than 0: a width of 0 is a valid request.
struct NewFontRequest {
    QString family;
    std::int32_t height = 0;
    charmap::CharacterMap map;
    // Remarks from parsing the map, kept here instead of being told at once, so that MakeFont can
    // give them together with its own notes after drawing.
    std::vector<std::string> mapNotes;
    TestFontStyle style;
    std::optional<std::int32_t> width;
    FontFitting fitting = FontFitting::Exact;
    std::optional<TestFontSize> size;
    std::string out;
};

// Gives the request, or the sentence for the first problem met. It touches neither fonts nor files
// to be written, so a mistyped option is answered without starting Qt.
std::variant<NewFontRequest, std::string> ReadRequest(const ParsedArguments& parsed) {
    if (!parsed.positional.empty()) {
        return "new takes no FILE, only options; the file to write is -o OUT";
    }
    if (const auto missing = MissingOption(parsed, {"font", "height", "o"})) {
        return "new needs " + *missing;
    }
    // Tested apart from the options above and only for being present; what its text holds is
    // judged by the map parser, which has its own messages below.
    if (!parsed.IsSet("chars")) {
        return std::string("new needs --chars");
    }
    // Has to come before TextOf and ParseCharacterMap, which read these two values as text.
    if (const auto problem = NotUtf8Option(parsed, {"font", "chars"})) {
        return *problem;
    }
    NewFontRequest request;
    request.family = TextOf(parsed.Value("font"));
    // Without fitting, no limit below the largest int is set here; the smaller one for --fit and
    // --fit-ink is checked further down, once the fitting is known.
    const std::optional<int> height =
        WholeNumber(parsed.Value("height"), 1, std::numeric_limits<int>::max());
    if (!height) {
        return std::string("--height takes a whole number of pixels from 1");
    }
    request.height = *height;
    charmap::MapParse parse = charmap::ParseCharacterMap(parsed.Value("chars"));
    // Every problem returns from inside the switch, so the map is known to be there when it is
    // taken out after it.
    switch (parse.problem) {
    case charmap::MapProblem::None:
        break;
    case charmap::MapProblem::Empty:
        return std::string("--chars gives no character");
    case charmap::MapProblem::TooManyCharacters:
        return "--chars gives " + std::to_string(parse.count) +
               " characters; a font holds at most " + std::to_string(GlyphTableSlots);
    case charmap::MapProblem::Malformed:
        return "--chars: " + parse.error;
    }
    request.map = std::move(*parse.map);
    request.mapNotes = std::move(parse.notes);
    request.style.bold = parsed.IsSet("bold");
    request.style.italic = parsed.IsSet("italic");
    if (parsed.IsSet("width")) {
        // An unreadable number leaves the optional empty, just as an absent option does, so the
        // test must stay inside this branch to tell the two apart.
        request.width = WholeNumber(parsed.Value("width"), 0, std::numeric_limits<int>::max());
        if (!request.width) {
            return std::string("--width takes a whole number from 0");
        }
    }
    // Must come before the fitting is chosen: the choice below looks at --fit first and would
    // otherwise silently drop --fit-ink.
    if (parsed.IsSet("fit") && parsed.IsSet("fit-ink")) {
        return std::string("--fit and --fit-ink exclude each other");
    }
    request.fitting = parsed.IsSet("fit")       ? FontFitting::Line
                      : parsed.IsSet("fit-ink") ? FontFitting::Ink
                                                : FontFitting::Exact;
    // A height of 401 is refused with --fit or --fit-ink, but goes on without them, where a size
    // must meet the line height exactly.
    if (request.fitting != FontFitting::Exact && request.height > LargestFittedHeight) {
        return "--height takes at most " + std::to_string(LargestFittedHeight) +
               " pixels with --fit or --fit-ink";
    }
    // When no size is given the optional stays empty, and ChooseFontDrawing looks for one itself.
    if (parsed.IsSet("size")) {
        request.size = SizeOfArgument(TextOf(parsed.Value("size")));
        if (!request.size) {
            return SizeArgumentProblem();
        }
    }
    request.out = parsed.Value("o");
    return request;
}

// "12 pt (16 pixels)", or "16 pixels" for a size in pixels.
std::string SizeReport(const TestFontSize& size) {
    // A points value of 0 marks a size that was given or found in pixels, so only the pixels are
    // named.
    const std::string pixels = std::to_string(size.pixels) + " pixels";
    return size.points > 0 ? PointsText(size.points) + " pt (" + pixels + ")" : pixels;
}

// The drawing for the request, reported. None after telling why there is none.
std::optional<FontDrawing> ChooseDrawing(const NewFontRequest& request) {
    // The values are matched to the fields by position, so their order has to follow the
    // declaration of the structure being filled.
    const auto choice = ChooseFontDrawing({request.family, request.style, request.height,
                                           request.fitting, request.size, request.map.characters});
    const std::string family = request.family.toStdString();
    const std::string height = std::to_string(request.height);
    if (const auto* drawing = std::get_if<FontDrawing>(&choice)) {
        // Both pieces are built up front because several of the messages share them; placed is
        // left out when the drawing has no cell.
        const std::string drawnAt = family + " at " + SizeReport(drawing->size);
        const std::string placed = ", placed in cells of " + height + " rows with " +
                                   std::to_string(drawing->blankAbove) + " blank above and " +
                                   std::to_string(drawing->blankBelow) + " below";
        // No cell means that the line itself has the requested height, so there are no blank rows
        // to report.
        if (!drawing->cell) {
            Tell(drawnAt + " has the line height " + height);
        } else if (drawing->inkRows > 0) {
            // Ink rows above 0 mark a drawing fitted by its ink, whose message gives the ink
            // height as well as the line height.
            Tell(drawnAt + " has the line height " + std::to_string(drawing->lineHeight) +
                 " and ink " + std::to_string(drawing->inkRows) + " rows high" + placed);
        } else {
            // With a height of 24, a line of 21 rows and blanks of 2 and 1, this says that the
            // line height is 21, placed in cells of 24 rows with 2 blank above and 1 below.
            Tell(drawnAt + " has the line height " + std::to_string(drawing->lineHeight) + placed);
        }
        return *drawing;
    }
    // The drawing case has returned, so the variant holds the refusal.
    const FontDrawingRefusal& refusal = std::get<FontDrawingRefusal>(choice);
    const std::string drawnAt = family + " at " + SizeReport(refusal.size);
    // Despite the name, this number is the height of the ink when the problem is
    // InkHigherThanTheCell.
    const std::string lineHeight = std::to_string(refusal.lineHeight);
    // Refusal is called here for its message; its return value is dropped, and MakeFont returns
    // the failure status itself.
    switch (refusal.problem) {
    case FontDrawingProblem::NoSizeHasTheLineHeight:
        Refusal("no size of " + family + " from 0.5 to " + PointsText(LargestPoints) +
                " pt has a line height of " + height + " pixels");
        break;
    case FontDrawingProblem::NoSizeFitsTheHeight:
        Refusal("no size of " + family + " from 1 to " + std::to_string(LargestPixelSize()) +
                " pixels has " +
                (request.fitting == FontFitting::Ink ? "the ink of CHARS" : "a line height") +
                " of at most " + height + " pixels");
        break;
    case FontDrawingProblem::GlyphOverTheBudget:
        // Shifting right by 20 bits divides by 1048576, turning bytes into whole MiB: 67108864
        // becomes 64.
        Refusal("a glyph in cells of " + height + " rows would take more than " +
                std::to_string(LargestFittedGlyphBytes >> 20) + " MiB");
        break;
    case FontDrawingProblem::InkHigherThanTheCell:
        Refusal("the ink of CHARS in " + drawnAt + " is " + lineHeight + " rows high, more than " +
                height);
        break;
    case FontDrawingProblem::LineHeightDiffers:
        // Here the user fixed a size that does not match, so the message also lists the sizes that
        // would.
        Refusal(drawnAt + " has the line height " + lineHeight + ", not " + height + "; sizes of " +
                family + " with the line height " + height + ": " +
                SizesText(SizesOfLineHeight(request.family, request.style, request.height)));
        break;
    case FontDrawingProblem::LineHigherThanTheCell:
        Refusal(drawnAt + " has the line height " + lineHeight + ", more than " + height);
        break;
    }
    // The reason has been told by now, so the caller must not add a second message.
    return std::nullopt;
}

// Draws and writes the font for a checked request. Each step that can fail returns before
// SaveFont, so an existing OUT is left alone unless all the glyphs have been drawn and accepted.
int MakeFont(const NewFontRequest& request) {
    // Must come before anything that asks Qt about fonts: the family check, the choice of size,
    // the drawing and the QRawFont below all depend on the application.
    StartGuiSession();
    const std::string family = request.family.toStdString();
    if (!IsInstalledFamily(request.family)) {
        return Refusal("the font family '" + family + "' is not installed");
    }
    const std::optional<FontDrawing> drawing = ChooseDrawing(request);
    // ChooseDrawing has already said why, so just the status is returned.
    if (!drawing) {
        return FileFailed;
    }
    const std::vector<char32_t>& characters = request.map.characters;
    std::vector<GlyphRecord> glyphs;
    {
        // The braces end the progress bar's life here, before the notes are written, so that the
        // two do not mix on the terminal.
        ProgressBar progress("Drawing glyphs", static_cast<int>(characters.size()));
        // The callback moves the bar once per call and returns true to let the drawing go on. The
        // result is dereferenced on that basis; a callback that can stop the drawing would need a
        // test for an empty result first.
        glyphs = *DrawNewFontGlyphs(*drawing, characters, [&progress](int, int) {
            progress.Advance();
            return true;
        });
    }
    // Begins with the map's remarks, so these come out before the ones about characters the family
    // lacks.
    std::vector<std::string> notes = request.mapNotes;
    // A QRawFont stands for a single physical font without Qt's fallback fonts, so it can tell
    // what the family itself lacks even though the drawn glyph is not blank.
    const QRawFont rawFont = QRawFont::fromFont(drawing->font);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A slot without a character is a blank glyph, drawn by no font.
        if (characters[i] != charmap::NoCharacter &&
            !rawFont.supportsCharacter(static_cast<uint>(characters[i]))) {
            // The position is counted from 1: a character at index 0 is reported as glyph 1.
            notes.push_back(family + " has no glyph for " + charmap::CodePointName(characters[i]) +
                            " (glyph " + std::to_string(i + 1) + "); the font's fallback draws it");
        }
    }
    for (const std::string& note : notes) {
        Tell(note);
    }

    FontDocument document;
    // The header is worked out from the glyphs and so has to be made before the next statement
    // moves them into the document.
    const FontHeader header = NewFontHeader(request.height, glyphs, request.width);
    if (!document.NewFont(header, std::move(glyphs))) {
        return Refusal("the drawn glyphs do not fit a font of Height " +
                       std::to_string(request.height) + "; nothing was written");
    }
    // Required by SaveFont; its contents are not printed.
    MemoryStructureLog log;
    return ReportSave(request.out, document.SaveFont(request.out, log)) ? Success : FileFailed;
}

// Of the two lists, the first holds the options that take a value and the second the plain
// switches. A new option has to be added to one of them, to ReadRequest and to the usage text.
int RunNew(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer =
            AnswerHelpOrMisuse(arguments, {"font", "height", "chars", "o", "width", "size"},
                               {"bold", "italic", "fit", "fit-ink"}, Usage, parsed)) {
        return *answer;
    }
    const auto request = ReadRequest(parsed);
    if (const auto* problem = std::get_if<std::string>(&request)) {
        return UsageFailure(*problem, Usage);
    }
    // The request is passed by reference and stays in this function's variant for the whole of
    // MakeFont.
    return MakeFont(std::get<NewFontRequest>(request));
}

} // namespace

const Command NewCommand{"new", "make a font of characters drawn in an installed font", Usage,
                         RunNew};

} // namespace zarnik::cli
