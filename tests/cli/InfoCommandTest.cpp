/*
 * Runs the info command on files made in a scratch folder and checks its exit code, standard
 * output and standard error. The golden tests compare the complete report, as text and as JSON,
 * while the other tests parse the JSON and look at single fields. Together they cover good,
 * damaged, refused, unopenable and oversized fonts. Each test first puts its input at font.fnt in
 * its own folder, and the command then gets it as "@font.fnt".
 */
#include "CliRun.hpp"

#include "CaseName.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zarnik::testing {
namespace {

// Glyph 1 is five pixels wide in rows of two bytes, and the file ends inside glyph 3.
Bytes DamagedFont() {
    // Glyph 1 has four bitmap bytes, two rows of two. The five raw bytes at the end begin a third
    // glyph without completing it.
    return FontBytes({2, 5, 0, 0, 0})
        .Glyph({5, 2, 1, -1, {0x12, 0x34, 0x56, 0x78}})
        .Glyph({1, 1, 0, 0, {0xF0, 0x70}})
        .Raw({1, 2, 3, 4, 5})
        .bytes();
}

struct GoldenCase {
    const char* name;
    Bytes font;
    // Added after the file name, so "--json" follows "@font.fnt" on the command line.
    std::vector<std::string> options;
    const char* golden;
    int exitCode;
    friend void PrintTo(const GoldenCase& row, std::ostream* out) { *out << row.name; }
};

class InfoGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(InfoGoldenTest, PrintsTheReportOfItsGoldenFile) {
    ScratchFolder folder;
    WriteFileBytes(folder / "font.fnt", GetParam().font);
    std::vector<std::string> arguments{"info", "@font.fnt"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const CliRun run = RunCli(folder, arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    // The whole output is compared, including spacing and key order, so a deliberate change of the
    // report needs its golden file changed too.
    EXPECT_EQ(run.out, FileText(CliDataFile(GetParam().golden)));
}

// A damaged font still gets a full report on standard output. Only the exit code of 1 tells it
// from a good one for a caller that does not read the report.
INSTANTIATE_TEST_SUITE_P(
    Reports, InfoGoldenTest,
    ::testing::Values(GoldenCase{"TwoGlyphText", TwoGlyphFont(), {}, "two-glyph.info.txt", 0},
                      GoldenCase{
                          "TwoGlyphJson", TwoGlyphFont(), {"--json"}, "two-glyph.info.json", 0},
                      GoldenCase{"DamagedText", DamagedFont(), {}, "damaged.info.txt", 1},
                      GoldenCase{"DamagedJson", DamagedFont(), {"--json"}, "damaged.info.json", 1}),
    CaseName{});

// Writes the font, runs info on it and returns the parsed report. The run is handed back through
// the last parameter so that the caller can check the exit code and standard error as well.
QJsonObject InfoJson(const ScratchFolder& folder, const Bytes& font, CliRun& run) {
    WriteFileBytes(folder / "font.fnt", font);
    run = RunCli(folder, {"info", "@font.fnt", "--json"});
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    // ASSERT_EQ cannot be used in a function that returns a value. If parsing fails, the returned
    // object is empty and the caller's own checks fail too.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
    return json.object();
}

TEST(InfoCommandTest, RefusedFileIsReportedWithTheReadersReason) {
    ScratchFolder folder;
    CliRun run;
    const QJsonObject json = InfoJson(folder, {1, 2, 3}, run);
    EXPECT_EQ(run.exitCode, 1);
    // The default of true makes a missing "readable" key fail the test as well.
    EXPECT_FALSE(json["readable"].toBool(true));
    EXPECT_EQ(json["fileSize"].toInt(), 3);
    EXPECT_FALSE(json.contains("glyphs"));
    const QJsonArray problems = json["problems"].toArray();
    // Stops the test here, since the next lines index the first problem.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0]["kind"].toString(), "shorterThanHeader");
    EXPECT_EQ(problems[0]["text"].toString(),
              "the file is shorter than the 20-byte header; nothing was read");
    // The reason given in the JSON appears again on standard error, after the program's name and
    // the full path.
    EXPECT_EQ(run.err, "zarnik-fnt: " + (folder / "font.fnt").string() +
                           ": the file is shorter than the 20-byte header; nothing was read\n");
}

// What cannot be opened is reported like a damaged file: as a problem of a file that is not
// readable, with no size, so that a script sees why.
struct UnopenedCase {
    const char* name;
    // Prepares what stands at the path before the run. A plain function pointer is enough because
    // the lambdas in the table capture nothing.
    void (*make)(const std::filesystem::path& path);
    const char* kind;
    const char* text;
    friend void PrintTo(const UnopenedCase& row, std::ostream* out) { *out << row.name; }
};

class InfoUnopenedTest : public ::testing::TestWithParam<UnopenedCase> {};

TEST_P(InfoUnopenedTest, ReportsWhyTheFileWasNotRead) {
    ScratchFolder folder;
    const auto path = folder / "font.fnt";
    GetParam().make(path);
    const CliRun run = RunCli(folder, {"info", "@font.fnt", "--json"});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error{};
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    EXPECT_FALSE(json["readable"].toBool(true));
    // Unlike a file that was opened and refused, which still reports its size, as the three-byte
    // file above does.
    EXPECT_FALSE(json.contains("fileSize"));
    const QJsonArray problems = json["problems"].toArray();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0]["kind"].toString(), GetParam().kind);
    EXPECT_EQ(problems[0]["text"].toString(), GetParam().text);
    EXPECT_EQ(run.err, "zarnik-fnt: " + path.string() + ": " + GetParam().text + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Unopened, InfoUnopenedTest,
    ::testing::Values(UnopenedCase{"Missing", [](const std::filesystem::path&) {}, "cannotOpen",
                                   "No such file or directory"},
                      UnopenedCase{"Directory",
                                   [](const std::filesystem::path& path) {
                                       std::filesystem::create_directory(path);
                                   },
                                   "notRegularFile", "is a directory, not a regular file"},
                      UnopenedCase{"Fifo",
                                   [](const std::filesystem::path& path) {
                                       // A plain open of a FIFO for reading waits for a writer,
                                       // and none ever comes here, so a command that did that
                                       // would hang the test. The assertion leaves only this
                                       // lambda: after a failed mkfifo the test body still runs
                                       // on.
                                       ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                   },
                                   "notRegularFile", "is a FIFO (named pipe), not a regular file"}),
    CaseName{});

TEST(InfoCommandTest, FontOfMoreThan223GlyphsShowsTheFirst223AndWhatIsLeftUnread) {
    ScratchFolder folder;
    CliRun run;
    // Two glyphs more than the 223 that are read.
    const Bytes font = PatternFont(225, 3);
    const QJsonObject json = InfoJson(folder, font, run);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(json["glyphCount"].toInt(), 223);
    EXPECT_EQ(json["glyphs"].toArray().size(), 223);
    // Symbol numbers count from 1, so the last glyph shown has the same number as the glyph count.
    EXPECT_EQ(json["glyphs"].toArray().last().toObject()["symbolNumber"].toInt(), 223);
    const QJsonArray problems = json["problems"].toArray();
    // One surplus gives two problems, in this order: too many glyphs, then the bytes they leave
    // unread.
    ASSERT_EQ(problems.size(), 2) << run.out;
    EXPECT_EQ(problems[0]["kind"].toString(), "moreGlyphsThanSlots");
    EXPECT_EQ(problems[1]["kind"].toString(), "sizeMismatch");
    // The expected size is that of the same pattern with only 223 glyphs, while fileSize below
    // covers all 225. The difference between them is the two glyphs left unread.
    EXPECT_EQ(problems[1]["expectedSize"].toInteger(),
              static_cast<qint64>(PatternFont(223, 3).size()));
    EXPECT_EQ(json["fileSize"].toInteger(), static_cast<qint64>(font.size()));
}

} // namespace
} // namespace zarnik::testing
