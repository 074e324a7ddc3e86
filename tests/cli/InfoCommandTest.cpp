#include "CliRun.hpp"
#include "FontMessages.hpp"

#include "CaseName.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

// Glyph 1 is five pixels wide in rows of two bytes, and the file ends inside glyph 3.
Bytes DamagedFont() {
    return FontBytes({2, 5, 0, 0, 0})
        .Glyph({5, 2, 1, -1, {0x12, 0x34, 0x56, 0x78}})
        .Glyph({1, 1, 0, 0, {0xF0, 0x70}})
        .Raw({1, 2, 3, 4, 5})
        .bytes();
}

struct GoldenCase {
    const char* name;
    Bytes font;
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
    EXPECT_EQ(run.out, FileText(CliDataFile(GetParam().golden)));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, InfoGoldenTest,
    ::testing::Values(
        GoldenCase{"WorkedExampleText", WorkedExampleFont(), {}, "worked-example.info.txt", 0},
        GoldenCase{
            "WorkedExampleJson", WorkedExampleFont(), {"--json"}, "worked-example.info.json", 0},
        GoldenCase{"DamagedText", DamagedFont(), {}, "damaged.info.txt", 1},
        GoldenCase{"DamagedJson", DamagedFont(), {"--json"}, "damaged.info.json", 1}),
    CaseName{});

QJsonObject InfoJson(const ScratchFolder& folder, const Bytes& font, CliRun& run) {
    WriteFileBytes(folder / "font.fnt", font);
    run = RunCli(folder, {"info", "@font.fnt", "--json"});
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
    return json.object();
}

TEST(InfoCommandTest, RefusedFileIsReportedWithTheReadersReason) {
    ScratchFolder folder;
    CliRun run;
    const QJsonObject json = InfoJson(folder, {1, 2, 3}, run);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(json["readable"].toBool(true));
    EXPECT_EQ(json["fileSize"].toInt(), 3);
    EXPECT_FALSE(json.contains("glyphs"));
    const QJsonArray problems = json["problems"].toArray();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0]["kind"].toString(), "refused");
    EXPECT_EQ(problems[0]["text"].toString().toStdString(), texts::FileShorterThanHeader());
}

TEST(InfoCommandTest, FontOfMoreThan223GlyphsShowsTheFirst223AndWhatIsLeftUnread) {
    ScratchFolder folder;
    CliRun run;
    const Bytes font = PatternFont(225, 3);
    const QJsonObject json = InfoJson(folder, font, run);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(json["glyphCount"].toInt(), 223);
    EXPECT_EQ(json["glyphs"].toArray().size(), 223);
    EXPECT_EQ(json["glyphs"].toArray().last().toObject()["symbolNumber"].toInt(), 223);
    const QJsonArray problems = json["problems"].toArray();
    ASSERT_EQ(problems.size(), 2) << run.out;
    EXPECT_EQ(problems[0]["kind"].toString(), "moreGlyphsThanSlots");
    EXPECT_EQ(problems[1]["kind"].toString(), "sizeMismatch");
    EXPECT_EQ(problems[1]["expectedSize"].toInteger(),
              static_cast<qint64>(PatternFont(223, 3).size()));
    EXPECT_EQ(json["fileSize"].toInteger(), static_cast<qint64>(font.size()));
}

} // namespace
} // namespace zarnik::testing
