// The export dialog: the format as the file question's type, the file and C name suggested by the
// font's file, the document's map that may be changed, the options, and what keeps OK off.

#include "ExportDialog.hpp"
#include "DialogControls.hpp"
#include "FontBytes.hpp"
#include "ScriptedFileDialogs.hpp"
#include "UserFolders.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace zarnik;
using zarnik::testing::Find;
using zarnik::testing::OkEnabled;

namespace {

// Ten glyphs of Height 8, the digits under cp1251's first ten slots: none has ink low enough to
// be a digit, so the baseline the letters show is the Height.
FontDocument TenGlyphs() {
    FontDocument document;
    std::vector<GlyphRecord> glyphs;
    for (int seed = 0; seed < 10; ++seed) {
        // Three pixels at two to a byte take 2 bytes a row. The seed varies the pattern from glyph
        // to glyph.
        glyphs.push_back(testing::PatternGlyph(seed, 3, 2, 8));
    }
    FontHeader header;
    header.Height = 8;
    header.Width = 3;
    if (!document.NewFont(header, glyphs)) {
        qFatal("no test font");
    }
    return document;
}

const charmap::CharacterMap& Cp1251() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // any dialog it is given to.
    static const charmap::CharacterMap map = charmap::DefaultMap();
    return map;
}

} // namespace

// Each test builds its own dialog over the same ten glyphs, changes controls by object name and
// reads the result from Choice(), which is empty while something is wrong. The file question is
// scripted, so no real file dialog opens and no file needs to exist.
class ExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void fontFileSuggestsTheFileAndTheName() {
        testing::ScriptedFileDialogs dialogs;
        const FontDocument document = TenGlyphs();
        ui::ExportDialog dialog(dialogs, document, Cp1251(), QStringLiteral("/f/my font-2.fnt"),
                                nullptr);
        QCOMPARE(dialog.Format(), formats::ExportFormat::Bdf);
        // The folder and base name are kept and only the extension changes.
        QCOMPARE(Find<QLineEdit>(dialog, "ExportFileField").text(),
                 QStringLiteral("/f/my font-2.bdf"));
        // Characters that a C name cannot hold become underscores: the space and the hyphen of "my
        // font-2" give "my_font_2".
        QCOMPARE(Find<QLineEdit>(dialog, "ExportNameField").text(), QStringLiteral("my_font_2"));
        // The threshold does not apply to BDF, so its box is off, yet the choice below still
        // carries the default value.
        QVERIFY(!Find<QSpinBox>(dialog, "ThresholdBox").isEnabled());
        // The box stands at its automatic setting and shows in brackets the number this would
        // give, 8. The choice then holds no ascent at all, which is how automatic is told from an
        // 8 entered by hand.
        QCOMPARE(Find<QSpinBox>(dialog, "AscentBox").text(),
                 QStringLiteral("по буквам шрифта (8)"));
        QVERIFY(OkEnabled(dialog));

        const std::optional<ui::ExportChoice> choice = dialog.Choice();
        QVERIFY(choice);
        QCOMPARE(choice->path, QStringLiteral("/f/my font-2.bdf"));
        QCOMPARE(choice->options.map, Cp1251());
        QCOMPARE(choice->options.name, std::string("my_font_2"));
        QVERIFY(!choice->options.ascent);
        QCOMPARE(choice->options.threshold, formats::DefaultThreshold);
    }

    void formatIsTheTypeOfTheFileQuestion() {
        testing::ScriptedFileDialogs dialogs;
        // The scripted answer gives both a path and a type. Type 4 is the position of the GFX
        // format in the list of file types, which has the same order as the format box.
        dialogs.exportAnswers.push_back(QStringLiteral("/g/board.h"));
        dialogs.exportTypeAnswers.push_back(4);
        const FontDocument document = TenGlyphs();
        ui::ExportDialog dialog(dialogs, document, Cp1251(), QString(), nullptr);
        // Without a font file there is no suggested path, and without a path the dialog cannot be
        // accepted.
        QVERIFY(!OkEnabled(dialog));
        // Chosen before the question, so that the type offered (2) differs from the type answered
        // (4). The checks below can then tell that the box's format goes into the question and
        // that the answer comes back as the format.
        Find<QComboBox>(dialog, "ExportFormatBox").setCurrentIndex(2);

        Find<QPushButton>(dialog, "ExportFileButton").click();
        QCOMPARE(dialogs.exportAsked, 1);
        QCOMPARE(dialogs.exportTypes, ui::ExportFileTypes());
        QCOMPARE(dialogs.exportOfferedType, 2);
        QCOMPARE(dialog.Format(), formats::ExportFormat::Gfx);
        QCOMPARE(Find<QLineEdit>(dialog, "ExportFileField").text(), QStringLiteral("/g/board.h"));
        // GFX makes use of the threshold, so the box that was off for BDF is on here.
        QVERIFY(Find<QSpinBox>(dialog, "ThresholdBox").isEnabled());
        Find<QSpinBox>(dialog, "ThresholdBox").setValue(12);
        Find<QSpinBox>(dialog, "AscentBox").setValue(6);

        const std::optional<ui::ExportChoice> choice = dialog.Choice();
        QVERIFY(choice);
        QCOMPARE(choice->format, formats::ExportFormat::Gfx);
        QCOMPARE(choice->path, QStringLiteral("/g/board.h"));
        // With no font file to take a name from, the C name falls back to "font".
        QCOMPARE(choice->options.name, std::string("font"));
        QCOMPARE(choice->options.threshold, std::uint8_t{12});
        // A value set by hand arrives as a filled optional, unlike the automatic setting.
        QCOMPARE(choice->options.ascent, std::optional<std::int32_t>(6));
    }

    // The dialog opens on BDF with "/f/a.bdf" suggested, and a new format must swap the extension
    // while the folder and base name stay. Index 1 is a second BDF format, so there the name must
    // not change.
    void changeOfFormatRenamesTheFile_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("png") << 2 << "/f/a.png";
        QTest::newRow("c") << 3 << "/f/a.c";
        QTest::newRow("gfx") << 4 << "/f/a.h";
        QTest::newRow("bdf1 keeps .bdf") << 1 << "/f/a.bdf";
    }

    void changeOfFormatRenamesTheFile() {
        QFETCH(int, format);
        QFETCH(QString, file);
        testing::ScriptedFileDialogs dialogs;
        const FontDocument document = TenGlyphs();
        ui::ExportDialog dialog(dialogs, document, Cp1251(), QStringLiteral("/f/a.fnt"), nullptr);
        Find<QComboBox>(dialog, "ExportFormatBox").setCurrentIndex(format);
        // The box and ExportFormats() must keep the same order, since a position in one is used as
        // an index into the other.
        QCOMPARE(dialog.Format(), ui::ExportFormats()[static_cast<std::size_t>(format)]);
        QCOMPARE(Find<QLineEdit>(dialog, "ExportFileField").text(), file);
    }

    void mapMayBeChangedForTheExport() {
        testing::ScriptedFileDialogs dialogs;
        const FontDocument document = TenGlyphs();
        ui::ExportDialog dialog(dialogs, document, Cp1251(), QStringLiteral("/f/a.fnt"), nullptr);
        QCOMPARE(Find<QComboBox>(dialog, "ExportMapBox").currentText(), QStringLiteral("cp1251"));
        // Text that is not a preset is read as the characters themselves, here one digit for each
        // of the ten glyphs.
        Find<QComboBox>(dialog, "ExportMapBox").setEditText(QStringLiteral("0123456789"));
        const std::optional<ui::ExportChoice> choice = dialog.Choice();
        QVERIFY(choice);
        QCOMPARE(choice->options.map.text, std::string("0123456789"));
        // The first character belongs to the first glyph, which cp1251 would have given the space.
        QCOMPARE(choice->options.map.characters.front(), U'0');
    }

    // A row spoils one of the three fields and gives good values for the others, so the problem
    // reported can come from that field alone.
    void whatIsWrongKeepsOkOff_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no file") << ""
                                 << "cp1251"
                                 << "font"
                                 << "Выберите файл, в который записать шрифт";
        // The reason after the colon is the map field's own message for an empty text; the dialog
        // puts its prefix before it.
        QTest::newRow("map refused") << "/f/a.bdf"
                                     << ""
                                     << "font"
                                     << "Символы не приняты: Не задано ни одного символа";
        QTest::newRow("name starts with a digit")
            << "/f/a.bdf"
            << "cp1251"
            << "1font"
            << "Имя «1font» не годится в C: нужны латинские буквы, цифры и _, не цифра первой и "
               "не ключевое слово";
        // "int" satisfies the rule on letters and digits and is refused only as a C keyword. The
        // message is the same as for a leading digit, because it states the whole rule.
        QTest::newRow("keyword") << "/f/a.bdf"
                                 << "cp1251"
                                 << "int"
                                 << "Имя «int» не годится в C: нужны латинские буквы, цифры и _, "
                                    "не цифра первой и не ключевое слово";
    }

    void whatIsWrongKeepsOkOff() {
        QFETCH(QString, file);
        QFETCH(QString, map);
        QFETCH(QString, name);
        QFETCH(QString, problem);
        testing::ScriptedFileDialogs dialogs;
        const FontDocument document = TenGlyphs();
        ui::ExportDialog dialog(dialogs, document, Cp1251(), QStringLiteral("/f/a.fnt"), nullptr);
        // The dialog starts with a good file, map and name, so the problem seen afterwards is due
        // to these three settings.
        Find<QLineEdit>(dialog, "ExportFileField").setText(file);
        Find<QComboBox>(dialog, "ExportMapBox").setEditText(map);
        Find<QLineEdit>(dialog, "ExportNameField").setText(name);
        QCOMPARE(dialog.Problem(), problem);
        QCOMPARE(Find<QLabel>(dialog, "ExportProblem").text(), problem);
        QVERIFY(!OkEnabled(dialog));
        // Choice() checks for itself and does not rely on the OK button being off, so a caller
        // must always test the optional before using it.
        QVERIFY(!dialog.Choice());
    }
};

ZARNIK_EDITOR_TEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
