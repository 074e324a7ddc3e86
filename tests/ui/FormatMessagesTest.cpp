// The editor's words for imports and exports: each reason names what the outcome knows, the
// counts take the Russian form their number asks for.

#include "FormatMessages.hpp"
#include "FontBytes.hpp"

#include <QTest>

#include <cerrno>
#include <cstring>

using namespace zarnik;
using formats::ReadOutcome;
using formats::ReadOutcomeCode;

// Lets a ReadOutcome be a column of test data and be fetched again by QFETCH. The macro has to
// stand outside any namespace and ahead of the first use of the type.
Q_DECLARE_METATYPE(zarnik::formats::ReadOutcome)

namespace {

// Sets the code alone and leaves the rest at its defaults, for reasons that need no further detail
// or have it filled in by the row.
ReadOutcome Refused(ReadOutcomeCode code) {
    ReadOutcome outcome;
    outcome.code = code;
    return outcome;
}

} // namespace

class FormatMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void importReasons_data() {
        QTest::addColumn<ReadOutcome>("outcome");
        QTest::addColumn<QString>("reason");
        ReadOutcome missing = Refused(ReadOutcomeCode::CannotOpen);
        missing.error = ENOENT;
        // The expected words are taken from strerror as well, so the row holds in whatever
        // language the system answers.
        QTest::newRow("missing") << missing << QString::fromLocal8Bit(std::strerror(ENOENT));
        ReadOutcome folder = Refused(ReadOutcomeCode::NotRegularFile);
        folder.fileType = FileType::Directory;
        QTest::newRow("folder") << folder << QStringLiteral("это папка, а не файл");
        QTest::newRow("no font") << Refused(ReadOutcomeCode::NotAFont)
                                 << QStringLiteral("это не шрифт BDF, PCF, PSF или PNG");
        // The glyph index counts from 0 and is shown from 1, so 2 reads as symbol 3; the line
        // number is shown as given.
        QTest::newRow("rows at glyph and line")
            << ReadOutcome::Damage(ReadOutcomeCode::RowsShorterThanBox, "BDF", "BITMAP")
                   .AtGlyph(2)
                   .AtLine(40)
            << QStringLiteral("файл BDF повреждён: символ 3 (строка 40): строк BITMAP меньше, "
                              "чем в рамке символа");
        // With no glyph or line set, the message must leave the place out instead of naming a
        // first one.
        QTest::newRow("table at no glyph")
            << ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, "PCF", "BITMAPS")
            << QStringLiteral("файл PCF повреждён: таблица BITMAPS лежит за пределами файла");
        // 70001 ends in 1 and not in 11, so it takes the singular form. The second number is the
        // limit.
        QTest::newRow("glyphs counted")
            << ReadOutcome::Damage(ReadOutcomeCode::TooManyGlyphs, "PSF", "header", 70001, 65536)
            << QStringLiteral("файл PSF повреждён: 70001 символ, больше 65536");
        QTest::newRow("picture without note")
            << Refused(ReadOutcomeCode::CellSizeNeeded)
            << QStringLiteral("это рисунок без описания "
                              "шрифта: задайте размер его клеток");
    }

    void importReasons() {
        QFETCH(ReadOutcome, outcome);
        QFETCH(QString, reason);
        QCOMPARE(QString::fromStdString(ui::ImportRefusalReason(outcome)), reason);
        // The full message wraps the same reason between the path and the assurance that the
        // loaded font is unchanged, so each row checks both functions.
        QCOMPARE(QString::fromStdString(ui::ImportRefusalMessage("/f/x.bdf", outcome)),
                 QStringLiteral("Шрифт не импортирован из /f/x.bdf: ") + reason +
                     QStringLiteral(". Загруженный шрифт остался без изменений."));
    }

    void importSummaryCountsAndNamesTheMissing_data() {
        QTest::addColumn<int>("glyphs");
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("summary");
        // The rows cover the Russian forms: 1 takes символ, 3 and 223 take символа, while 11 and
        // 12 take символов despite ending in 1 and 2.
        QTest::newRow("none missing") << 1 << 0 << "1 символ, высота 9 пикс.";
        QTest::newRow("few") << 12 << 3
                             << "12 символов, высота 9 пикс. Нет в файле: 3 символа (U+0410, "
                                "U+0411, U+0412), они будут пустыми.";
        // Of eleven missing characters eight are named, U+0410 to U+0417, and the ellipsis stands
        // for the rest.
        QTest::newRow("more than named")
            << 223 << 11
            << "223 символа, высота 9 пикс. Нет в файле: 11 символов (U+0410, U+0411, U+0412, "
               "U+0413, U+0414, U+0415, U+0416, U+0417, …), они будут пустыми.";
    }

    void importSummaryCountsAndNamesTheMissing() {
        QFETCH(int, glyphs);
        QFETCH(int, missing);
        QFETCH(QString, summary);
        formats::ImportedFont font;
        font.header.Height = 9;
        // Empty records will do, since the summary needs only their number.
        font.glyphs.resize(static_cast<std::size_t>(glyphs));
        font.missingCount = static_cast<std::size_t>(missing);
        // The total may exceed the list, which stops at FirstMissingNamed: the summary has to
        // count from missingCount and take only the names from here.
        for (int i = 0; i < std::min<int>(missing, formats::FirstMissingNamed); ++i) {
            font.firstMissing.push_back(static_cast<char32_t>(0x410 + i));
        }
        QCOMPARE(QString::fromStdString(ui::ImportSummary(font)), summary);
    }

    void exportRefusalNamesTheGlyphAndItsSize() {
        FontDocument document;
        FontHeader header;
        header.Height = 4;
        GlyphRecord wide = testing::PatternGlyph(1, 300, 150, 4);
        // The advance is the sum of spacing and width: -2 + 300 + 1 = 299. Both it and the width
        // of 300 exceed the format's 255.
        wide.SpaceLeft = -2;
        wide.SpaceRight = 1;
        // The first glyph is small and the wide one stands at index 1, so the message must say
        // symbol 2 and give that glyph's sizes.
        QVERIFY(document.NewFont(header, {testing::PatternGlyph(0, 2, 1, 4), wide}));
        QCOMPARE(QString::fromStdString(
                     ui::ExportRefusalMessage("/f/x.h", document, formats::ExportFormat::Gfx,
                                              {formats::ExportRefusalKind::GlyphTooLarge, 1})),
                 QStringLiteral("Шрифт не экспортирован в /f/x.h: символ 2 (300 × 4 пикс., отступ "
                                "слева -2, шаг 299) не помещается в формат Adafruit GFX: рамки и "
                                "шаг символов в нём от 0 до 255 пикселей, смещения от −128 до "
                                "127."));
    }

    void exportWarnings_data() {
        QTest::addColumn<int>("unused");
        QTest::addColumn<int>("withoutCode");
        QTest::addColumn<bool>("leftOut");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0 << 0 << false << QString();
        QTest::newRow("map longer") << 21 << 0 << false
                                    << "В таблице символов на 21 символ больше, чем в шрифте "
                                       "(10); они пропущены.";
        // The flag chooses the ending: glyphs without a code were either not written at all, as
        // here, or written without one, as in the next row.
        QTest::newRow("glyphs left out")
            << 0 << 2 << true << "Без кода в таблице символов: 2 символа; в LVGL они не записаны.";
        // Two warnings are joined by a line break, the unused characters first. Both 5 and 14 take
        // символов, though 14 ends in 4.
        QTest::newRow("both") << 5 << 14 << false
                              << "В таблице символов на 5 символов больше, чем в шрифте (10); "
                                 "они пропущены.\nБез кода в таблице символов: 14 символов; они "
                                 "записаны без кода.";
    }

    void exportWarnings() {
        QFETCH(int, unused);
        QFETCH(int, withoutCode);
        QFETCH(bool, leftOut);
        QFETCH(QString, text);
        formats::ExportResult result;
        result.unusedCharacters = static_cast<std::size_t>(unused);
        result.glyphsWithoutCode = static_cast<std::size_t>(withoutCode);
        result.glyphsWithoutCodeLeftOut = leftOut;
        // The 10 is the font's glyph count, shown in brackets in the first warning; the format
        // supplies the name LVGL in the second.
        QCOMPARE(
            QString::fromStdString(ui::ExportWarnings(result, formats::ExportFormat::Lvgl, 10)),
            text);
    }
};

QTEST_GUILESS_MAIN(FormatMessagesTest)
#include "FormatMessagesTest.moc"
