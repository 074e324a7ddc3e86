// The import dialog: the file question, the map, the picture's cells, and the line beneath that
// tells what the choice reads.

#include "ImportDialog.hpp"
#include "DialogControls.hpp"
#include "FontImport.hpp"
#include "ScriptedFileDialogs.hpp"
#include "UserFolders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace zarnik;
using zarnik::testing::Find;
using zarnik::testing::OkEnabled;

namespace {

const QString Fixture = QStringLiteral(ZARNIK_UI_TEST_DATA "/ab.bdf");

// Reads through the real import and keeps what it was asked.
struct RecordingReader {
    // One entry for each read, the latest at the back; empty means the dialog has not called the
    // reader.
    std::vector<formats::ImportOptions> asked;
    ui::ImportDialog::Reader Reader() {
        // Captures this, so the recorder has to outlive the dialog; the tests declare it before
        // the dialog, and it is destroyed after it.
        return [this](const std::filesystem::path& path, const formats::ImportOptions& options) {
            asked.push_back(options);
            return formats::ImportFont(path, options);
        };
    }
};

} // namespace

// Each test builds its own dialog over scripted file answers and the real import. A slot ending in
// _data fills the rows with which Qt Test runs the slot named before the suffix.
class ImportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void fileChosenThroughTheQuestionIsReadThroughCp1251() {
        testing::ScriptedFileDialogs dialogs;
        dialogs.importAnswers.push_back(Fixture);
        RecordingReader reader;
        ui::ImportDialog dialog(dialogs, reader.Reader(), nullptr);
        QVERIFY(!OkEnabled(dialog));

        Find<QPushButton>(dialog, "ImportFileButton").click();
        QCOMPARE(dialogs.importAsked, 1);
        QVERIFY(dialogs.importTypes.first().contains(QStringLiteral("*.bdf")));
        QVERIFY(dialogs.importTypes.last().contains(QStringLiteral("(*)")));
        QCOMPARE(dialog.Path(), Fixture);
        QVERIFY(OkEnabled(dialog));

        const auto& result = dialog.Result();
        QVERIFY(result && result->font);
        // Not one of our exports: its glyphs are the characters of cp1251, A and B among them, 0x98
        // a slot without a character.
        QCOMPARE(result->font->glyphs.size(), std::size_t{223});
        QCOMPARE(result->font->map.text, std::string("cp1251"));
        // Of the 223 places one has no character and two, A and B, are in the file: 223 - 1 - 2 =
        // 220.
        QCOMPARE(result->font->missingCount, std::size_t{220});
        QCOMPARE(Find<QLabel>(dialog, "ImportReport").text(), dialog.Report());
        QVERIFY2(dialog.Report().startsWith(QStringLiteral(
                     "223 символа, высота 4 пикс. Нет в файле: 220 символов (U+0020, U+0021,")),
                 qPrintable(dialog.Report()));
        // The list of missing characters is cut short, so the checks look at the two ends of the
        // report.
        QVERIFY(dialog.Report().endsWith(QStringLiteral(", …), они будут пустыми.")));
        // The box for the file's own map was left as it starts, so no map is passed and the import
        // settles on cp1251 itself.
        QVERIFY(!reader.asked.back().map.has_value());
    }

    void mapOfTheFieldGivesTheGlyphsInItsOrder() {
        testing::ScriptedFileDialogs dialogs;
        RecordingReader reader;
        ui::ImportDialog dialog(dialogs, reader.Reader(), nullptr);
        dialog.SetPath(Fixture);
        // The typed map counts only while this box is off.
        Find<QCheckBox>(dialog, "OwnMapBox").setChecked(false);
        Find<QComboBox>(dialog, "ImportMapBox").setEditText(QStringLiteral("BA"));

        const auto& result = dialog.Result();
        QVERIFY(result && result->font);
        const formats::ImportedFont& font = *result->font;
        QCOMPARE(font.map.text, std::string("BA"));
        QCOMPARE(font.header.Height, 4);
        QCOMPARE(font.glyphs.size(), std::size_t{2});
        // B: two pixels wide, its advance 3, down to the last row; A: three wide, its advance 4,
        // standing on the baseline above the last row.
        QCOMPARE(font.glyphs[0].WidthPixels, 2);
        // The advance less the width, 3 - 2 = 1; for A it is 4 - 3 = 1.
        QCOMPARE(font.glyphs[0].SpaceRight, 1);
        QCOMPARE(font.glyphs[1].WidthPixels, 3);
        QCOMPARE(font.glyphs[1].SpaceRight, 1);
        // Four bits a pixel, the left one in the high half: 0xF0 lights the left pixel of B's
        // third row and leaves the right one dark.
        QCOMPARE(font.glyphs[0].Pixels, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xF0, 0xFF}));
        // Three pixels take two bytes a row, the last half unused: 0x0F, 0x00 is the middle pixel
        // alone, 0xF0, 0xF0 the outer two, 0xFF, 0xF0 all three, and the zero pair is the row
        // below the baseline.
        QCOMPARE(font.glyphs[1].Pixels,
                 (std::vector<std::uint8_t>{0x0F, 0x00, 0xF0, 0xF0, 0xFF, 0xF0, 0x00, 0x00}));
        // Both characters are in the file, so the report ends without the sentence on missing
        // ones.
        QCOMPARE(dialog.Report(), QStringLiteral("2 символа, высота 4 пикс."));
        QCOMPARE(reader.asked.back().map->text, std::string("BA"));
    }

    void refusedMapOffersNoImport() {
        testing::ScriptedFileDialogs dialogs;
        RecordingReader reader;
        ui::ImportDialog dialog(dialogs, reader.Reader(), nullptr);
        dialog.SetPath(Fixture);
        Find<QCheckBox>(dialog, "OwnMapBox").setChecked(false);
        // A range that runs backwards, from 0x7E down to 0x20, is refused as a map.
        Find<QComboBox>(dialog, "ImportMapBox").setEditText(QStringLiteral("U+007E-U+0020"));
        QVERIFY(!OkEnabled(dialog));
        QVERIFY(!dialog.Options());
        QVERIFY(!dialog.Result());
        // The map alone brings the refusal, so the file is not read for it.
        QVERIFY(reader.asked.empty());

        // Ticking the box sets the typed text aside, so the choice is valid again without
        // correcting the field.
        Find<QCheckBox>(dialog, "OwnMapBox").setChecked(true);
        QVERIFY(OkEnabled(dialog));
    }

    void refusedFileIsToldBeneathAndLeftToTheCaller_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("report");
        QTest::newRow("no font") << QByteArray("hello\n")
                                 << QStringLiteral(
                                        "Не импортируется: это не шрифт BDF, PCF, PSF или PNG.");
        // The length is given because the bytes hold zeros, at which a plain C string would end.
        QTest::newRow("gzip cut short")
            << QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10)
            << QStringLiteral("Не импортируется: поток gzip не закончен: файл обрезан.");
    }

    void refusedFileIsToldBeneathAndLeftToTheCaller() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, report);
        QTemporaryDir folder;
        // Both rows use the same name: the contents and not the ending decide the message.
        const QString path = folder.filePath(QStringLiteral("font.bdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
        // Closing flushes the bytes before the import opens the file by its path.
        file.close();
        testing::ScriptedFileDialogs dialogs;
        RecordingReader reader;
        ui::ImportDialog dialog(dialogs, reader.Reader(), nullptr);
        dialog.SetPath(path);
        // A result without a font is a file the reader refused; after a refused map there is no
        // result at all.
        QVERIFY(dialog.Result() && !dialog.Result()->font);
        QCOMPARE(dialog.Report(), report);
        // OK stays on, so that accepting can hand the refusal to the caller.
        QVERIFY(OkEnabled(dialog));
    }

    void pictureOptionsReachTheReader() {
        testing::ScriptedFileDialogs dialogs;
        RecordingReader reader;
        ui::ImportDialog dialog(dialogs, reader.Reader(), nullptr);
        dialog.SetPath(Fixture);
        QVERIFY(!Find<QSpinBox>(dialog, "CellWidthBox").isEnabled());
        // Called for the read it brings about, so that the last recorded options are those now
        // chosen.
        dialog.Result();
        QVERIFY(!reader.asked.back().png.cell);
        QVERIFY(!reader.asked.back().png.invert);

        Find<QCheckBox>(dialog, "CellBox").setChecked(true);
        Find<QSpinBox>(dialog, "CellWidthBox").setValue(6);
        Find<QSpinBox>(dialog, "CellHeightBox").setValue(12);
        Find<QCheckBox>(dialog, "InvertBox").setChecked(true);
        dialog.Result();
        QVERIFY(reader.asked.back().png.cell);
        QCOMPARE(reader.asked.back().png.cell->width, 6);
        QCOMPARE(reader.asked.back().png.cell->height, 12);
        QVERIFY(reader.asked.back().png.invert);
    }

    void cancelledQuestionKeepsTheFile() {
        testing::ScriptedFileDialogs dialogs;
        // An empty answer stands for a question the user cancelled.
        dialogs.importAnswers.push_back(std::nullopt);
        RecordingReader reader;
        ui::ImportDialog dialog(dialogs, reader.Reader(), nullptr);
        dialog.SetPath(Fixture);
        Find<QPushButton>(dialog, "ImportFileButton").click();
        // The question opens at the file already chosen.
        QCOMPARE(dialogs.importSuggested, Fixture);
        QCOMPARE(dialog.Path(), Fixture);
        QCOMPARE(Find<QLineEdit>(dialog, "ImportFileField").accessibleName(),
                 QStringLiteral("Файл"));
    }
};

ZARNIK_EDITOR_TEST_MAIN(ImportDialogTest)
#include "ImportDialogTest.moc"
