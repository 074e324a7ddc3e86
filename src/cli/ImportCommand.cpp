/*
 * Turns a bitmap font of another format into a Zarnik font file. The arguments become either an
 * ImportRequest or a sentence saying what is wrong with them; formats::ImportFont then makes a
 * header and glyphs of SOURCE, and a FontDocument takes both and writes OUT. Saving comes last, so
 * a bad option, an unreadable SOURCE or refused glyphs end the command before OUT is touched. A
 * usage error and a failed import end through different calls, UsageFailure and Refusal.
 */
#include "CharacterMap.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"
#include "FontImport.hpp"
#include "ImportOutcomeText.hpp"

#include <iostream>
#include <variant>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt import SOURCE -o OUT [--map MAP] [--cell WxH] [--invert]\n"
    "\n"
    "Makes a Zarnik font of the bitmap font SOURCE and writes it to OUT; an existing OUT is\n"
    "replaced only once the new file is completely on disk. SOURCE is recognised by its\n"
    "contents: BDF 2.1 to 2.3 of 1, 2, 4 or 8 bits a pixel, PCF, PSF1 or PSF2 (PCF, PSF and\n"
    "BDF also gzip-compressed), or PNG.\n"
    "\n"
    "Glyph n of OUT is the n-th character of MAP, looked up in SOURCE by its own encoding\n"
    "(CHARSET_REGISTRY and CHARSET_ENCODING, a PSF's Unicode table, code page 437 for a PSF\n"
    "without one). A character SOURCE lacks becomes a blank glyph of its default width; their\n"
    "count and the first few are reported on standard error. Without --map, a BDF or PNG that\n"
    "zarnik-fnt export wrote comes back with its own glyphs and map, and any other SOURCE is\n"
    "read through cp1251.\n"
    "\n"
    "Height is SOURCE's ascent + descent; every glyph stands on the baseline with its advance,\n"
    "SpaceLeft being its box's x offset. The header's Width is the widest glyph's, A, B and C\n"
    "are 0, unless SOURCE is one of our own BDF exports.\n"
    "\n"
    "A PNG that is not one of our sheets is a grid of cells W x H pixels, read left to right,\n"
    "top to bottom, white ink on black (--invert: black on white).\n"
    "\n"
    "Options:\n"
    "  -o OUT          the font file to write\n"
    "  --map MAP       the characters, at most 223, as new --chars takes them: cp1251, ascii,\n"
    "                  digits, koi8-r, cp1251:0x20-0x7E,0xC0-0xFF, U+0020-U+007E, TEXT, @FILE\n"
    "  --cell WxH      the cells of a PNG that is not a sheet of ours, such as 8x16\n"
    "  --invert        such a PNG's ink is black on white\n"
    "\n"
    "Exit status: 0 written; 1 SOURCE could not be read or is not a font of these formats, or\n"
    "OUT could not be written; 2 usage error.\n";

// What a usable command line asks for. Whatever the user leaves out keeps the default that
// formats::ImportOptions gives it.
struct ImportRequest {
    std::string source;
    std::string out;
    formats::ImportOptions options;
};

// Cuts the text at its first x or X, so 8x16 gives the width 8 and the height 16. There is no size
// when the letter is missing or a side is not a whole number from 1 to formats::MaxGlyphSide.
std::optional<formats::CellSize> CellOf(std::string_view text) {
    const std::size_t split = text.find_first_of("xX");
    if (split == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = WholeNumber(text.substr(0, split), 1, formats::MaxGlyphSide);
    const auto height = WholeNumber(text.substr(split + 1), 1, formats::MaxGlyphSide);
    if (!width || !height) {
        return std::nullopt;
    }
    return formats::CellSize{*width, *height};
}

// Gives the request, or the sentence for the first problem met. The string alternative always
// means misuse of the command line, which RunImport answers with the usage text; trouble with the
// contents of SOURCE shows up later, in ImportFont.
std::variant<ImportRequest, std::string> ReadRequest(const ParsedArguments& parsed) {
    if (parsed.positional.size() != 1 || parsed.positional[0].empty()) {
        return std::string("import takes one SOURCE");
    }
    if (const auto missing = MissingOption(parsed, {"o"})) {
        return "import needs " + *missing;
    }
    ImportRequest request;
    request.source = parsed.positional[0];
    request.out = parsed.Value("o");
    if (parsed.IsSet("map")) {
        // The text must be known to be UTF-8 before the map parser reads it.
        if (const auto problem = NotUtf8Option(parsed, {"map"})) {
            return *problem;
        }
        charmap::MapParse map = charmap::ParseCharacterMap(parsed.Value("map"));
        if (!map.map) {
            return "--map: " + map.error;
        }
        // The notes are told during reading, so they appear even if --cell is then found to be
        // wrong.
        for (const std::string& note : map.notes) {
            Tell("--map: " + note);
        }
        request.options.map = std::move(*map.map);
    }
    if (parsed.IsSet("cell")) {
        request.options.png.cell = CellOf(parsed.Value("cell"));
        // Tested inside the IsSet branch, so that a --cell that cannot be read is an error while
        // an absent one just leaves the size unset. The 4096 in the message is typed by hand and
        // has to agree with formats::MaxGlyphSide.
        if (!request.options.png.cell) {
            return std::string(
                "--cell takes WxH, each a whole number from 1 to 4096, such as 8x16");
        }
    }
    request.options.png.invert = parsed.IsSet("invert");
    return request;
}

// missingCount is the full number, firstMissing perhaps just the start of the list. With 12
// missing and 5 stored, the five names are joined by commas and ", ..." follows; with 5 and 5 no
// dots are added.
void ReportMissing(const std::string& source, const formats::ImportedFont& font) {
    if (font.missingCount == 0) {
        return;
    }
    std::string names;
    for (const char32_t character : font.firstMissing) {
        names += (names.empty() ? "" : ", ") + charmap::CodePointName(character);
    }
    if (font.missingCount > font.firstMissing.size()) {
        names += ", ...";
    }
    Tell(source + ": " + std::to_string(font.missingCount) +
         (font.missingCount == 1 ? " character is" : " characters are") +
         " not in the font, left blank: " + names);
}

int RunImport(const Arguments& arguments) {
    ParsedArguments parsed;
    // A value here is the exit status of a command that is already over, by help or by misuse;
    // without one, parsed is filled and the work goes on.
    if (const auto answer =
            AnswerHelpOrMisuse(arguments, {"o", "map", "cell"}, {"invert"}, Usage, parsed)) {
        return *answer;
    }
    auto request = ReadRequest(parsed);
    if (const auto* problem = std::get_if<std::string>(&request)) {
        return UsageFailure(*problem, Usage);
    }
    // This refers into request, which therefore has to live until the last use of import below.
    const ImportRequest& import = std::get<ImportRequest>(request);
    const formats::ImportResult result = formats::ImportFont(import.source, import.options);
    if (!result.font) {
        return Refusal(import.source + ": " + ImportOutcomeText(result.outcome));
    }
    // Told before the document is made, so the user hears of blank glyphs even when a later step
    // fails.
    ReportMissing(import.source, *result.font);
    // Never destroyed before the process ends, as resave's.
    static FontDocument document;
    if (!document.NewFont(result.font->header, result.font->glyphs)) {
        return Refusal(import.source + ": the glyphs do not make a Zarnik font");
    }
    // SaveFont needs a log to write to; its lines are not shown by this command.
    MemoryStructureLog log;
    if (!ReportSave(import.out, document.SaveFont(import.out, log))) {
        return FileFailed;
    }
    std::cout << import.out << ": " << document.GlyphCount() << " glyphs, Height "
              << document.Header().Height << '\n';
    return Success;
}

} // namespace

const Command ImportCommand{"import", "make a Zarnik font of a BDF, PCF, PSF or PNG font", Usage,
                            RunImport};

} // namespace zarnik::cli
