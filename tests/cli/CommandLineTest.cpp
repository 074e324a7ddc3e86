/*
 * Checks the command line helpers ParseArguments, WholeNumber and NotUtf8Option by calling them
 * directly, without starting the program. The first two are driven by tables: a row holds the
 * input and the whole expected result, and the test body only compares. ParseArguments returns a
 * problem text or fills a ParsedArguments, so a row describes either an error or a parsed result.
 */
#include "CommandLine.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

namespace zarnik::cli {
namespace {

// Every command parses with these options: valued -o, --font, --size and the flag --json.
struct ParseCase {
    const char* name;
    Arguments arguments;
    std::vector<std::string> positional;
    // A flag is kept with an empty value, as in {"json", ""}. The comparator is part of the map's
    // type and has to match that of ParsedArguments::options for the two to compare.
    std::map<std::string, std::string, std::less<>> options;
    bool help = false;
    // Empty when the command line is good.
    std::string problem;
    // GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const ParseCase& row, std::ostream* out) { *out << row.name; }
};

class ParseArgumentsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseArgumentsTest, TakesTheCommandLineApart) {
    ParsedArguments parsed;
    const std::optional<std::string> problem =
        ParseArguments(GetParam().arguments, {"o", "font", "size"}, {"json"}, parsed);
    // No problem becomes the empty string, so a good row also fails here, with the message shown,
    // if it is refused.
    EXPECT_EQ(problem.value_or(""), GetParam().problem);
    // After a problem the parsed parts are not compared: MissingValue leaves positional empty
    // although "a.fnt" comes before the error.
    if (!problem) {
        EXPECT_EQ(parsed.positional, GetParam().positional);
        EXPECT_EQ(parsed.options, GetParam().options);
        EXPECT_EQ(parsed.help, GetParam().help);
    }
}

// A valued option takes the next argument whatever it looks like, so "-o --json" stores "--json"
// under "o" and sets no flag. One dash introduces a one-letter name, which is why "-font" is
// refused as 'f'.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseArgumentsTest,
    ::testing::Values(
        ParseCase{"FilesAndOptionsInAnyOrder",
                  {"a.fnt", "-o", "b.png", "--json", "c.fnt"},
                  {"a.fnt", "c.fnt"},
                  {{"o", "b.png"}, {"json", ""}},
                  false,
                  ""},
        ParseCase{"AttachedValues",
                  {"-ob.png", "--font=DejaVu Sans"},
                  {},
                  {{"o", "b.png"}, {"font", "DejaVu Sans"}},
                  false,
                  ""},
        ParseCase{"ValueThatLooksLikeAnOption",
                  {"--size", "-1", "-o", "--json"},
                  {},
                  {{"size", "-1"}, {"o", "--json"}},
                  false,
                  ""},
        ParseCase{"LastValueCounts", {"-o", "a", "-o", "b"}, {}, {{"o", "b"}}, false, ""},
        ParseCase{"NamesAreBytes",
                  {"\xFF\xFE.fnt", "-o", "\xC0.png"},
                  {"\xFF\xFE.fnt"},
                  {{"o", "\xC0.png"}},
                  false,
                  ""},
        ParseCase{"DashAloneIsAName", {"-"}, {"-"}, {}, false, ""},
        ParseCase{"HelpBeforeTheEnd", {"a.fnt", "-h"}, {"a.fnt"}, {}, true, ""},
        ParseCase{"EverythingAfterTheEndIsAName",
                  {"--json", "--", "-h", "--help", "--", "-o"},
                  {"-h", "--help", "--", "-o"},
                  {{"json", ""}},
                  false,
                  ""},
        ParseCase{"UnknownOption", {"--xml"}, {}, {}, false, "Unknown option 'xml'."},
        ParseCase{"LongNameWithOneDash", {"-font", "X"}, {}, {}, false, "Unknown option 'f'."},
        ParseCase{"OneLetterWithTwoDashes", {"--o", "x"}, {}, {}, false, "Unknown option 'o'."},
        ParseCase{"FlagWithAValue", {"--json=yes"}, {}, {}, false, "Unknown option 'json'."},
        ParseCase{
            "MissingValue", {"a.fnt", "--font"}, {}, {}, false, "Missing value after '--font'."}),
    testing::CaseName{});

struct NumberCase {
    const char* name;
    std::string_view text;
    // Holds nullopt where the text must be refused.
    std::optional<int> value;
    friend void PrintTo(const NumberCase& row, std::ostream* out) { *out << row.name; }
};

class WholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumberTest, ReadsOnlyADecimalNumberInRange) {
    // Both bounds belong to the range: 1 and 64 are accepted, 0 and 65 are not.
    EXPECT_EQ(WholeNumber(GetParam().text, 1, 64), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Numbers, WholeNumberTest,
                         ::testing::Values(NumberCase{"Smallest", "1", 1},
                                           NumberCase{"Largest", "64", 64},
                                           NumberCase{"BelowTheRange", "0", std::nullopt},
                                           NumberCase{"AboveTheRange", "65", std::nullopt},
                                           NumberCase{"TrailingText", "3x", std::nullopt},
                                           NumberCase{"Empty", "", std::nullopt},
                                           NumberCase{"Plus", "+3", std::nullopt},
                                           NumberCase{"BeyondInt", "99999999999", std::nullopt}),
                         testing::CaseName{});

TEST(NotUtf8OptionTest, NamesTheFirstTextOptionThatIsNotUtf8) {
    ParsedArguments parsed;
    // The byte FF never occurs in UTF-8, while D0 96 is a valid two-byte character.
    parsed.options = {{"font", "Deja\xFF"}, {"o", "\xFF.fnt"}, {"text", "\xD0\x96"}};
    // "text" is valid and passed over, so "font" is named. The bad value of "o" does not count
    // because "o" is not among the names asked for.
    EXPECT_EQ(NotUtf8Option(parsed, {"text", "font"}),
              "the value of --font is not valid UTF-8 text");
    // "chars" was not given on the command line, which is no error.
    EXPECT_EQ(NotUtf8Option(parsed, {"text", "chars"}), std::nullopt);
}

} // namespace
} // namespace zarnik::cli
