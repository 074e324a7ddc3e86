// The new font dialog must make the font zarnik-fnt new makes, byte for byte.

#include "NewFontDialog.hpp"
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "NewFontPreview.hpp"
#include "TestFonts.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// The 12 points play no part in the result. The glyph size follows from the dialog's height, and
// the command line is given only the family and the bold and italic options.
QFont Chosen(const QString& family, bool bold, bool italic) {
    QFont font(family, 12);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Looks a child control up by type and object name. A missing control ends the whole run through
// qFatal, so callers can use the pointer without a check.
template <typename Control> Control* Find(const QDialog& dialog, const char* name) {
    auto* control = dialog.findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("no control named %s", name);
    }
    return control;
}

// The dialog with a family chosen, a height, characters typed or picked, and the mode.
void Fill(ui::NewFontDialog& dialog, ScriptedFontChooser& fonts, const QFont& font, int height,
          const QString& characters, bool fit) {
    // Queued before the click, because the click makes the dialog ask the chooser at once. The
    // first member lists fonts applied while the chooser is open, none here, and the second is the
    // font finally chosen.
    fonts.scripts.push_back({{}, font});
    QTest::mouseClick(Find<QPushButton>(dialog, "FontButton"), Qt::LeftButton);
    Find<QSpinBox>(dialog, "HeightBox")->setValue(height);
    // Sets the text rather than an index, so the label of a preset goes in exactly as if it had
    // been typed.
    Find<QComboBox>(dialog, "CharactersBox")->setEditText(characters);
    // Covers two of the three modes. A test that wants the ink fitted checks FitInkButton after
    // this call.
    Find<QRadioButton>(dialog, fit ? "FitButton" : "ExactButton")->setChecked(true);
}

bool OkEnabled(const ui::NewFontDialog& dialog) {
    return Find<QDialogButtonBox>(dialog, "")->button(QDialogButtonBox::Ok)->isEnabled();
}

// Writes the made font through FontDocument, as the editor would, and reads the file back so that
// bytes can be compared. A font the document refuses gives empty bytes, so a caller should know
// that the expected bytes are not empty.
Bytes Saved(const ui::NewFont& font, const QString& path) {
    FontDocument document;
    if (!document.NewFont(font.header, font.glyphs)) {
        return {};
    }
    // SaveFont needs a log to write to; its contents are not looked at here.
    MemoryStructureLog log;
    document.SaveFont(path.toStdString(), log);
    return ReadFileBytes(path.toStdString());
}

} // namespace

class NewFontDialogTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once before the other slots and skips them if it fails, so no test goes on
    // without the fonts.
    void initTestCase() {
        const QString problem = RegisterTestFonts();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ui::InstallFontStandIns();
    }

    // Each row holds what is entered in the dialog and the options that ask the command line tool
    // for the same font. The two must be changed together, since the test compares the files byte
    // for byte.
    void madeFontIsTheOneNewWrites_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QStringList>("newOptions");
        const QString sans = QStringLiteral("DejaVu Sans");
        QTest::newRow("cp1251 by name, 16 pixels exactly")
            << Chosen(sans, false, false) << 16 << QStringLiteral("cp1251") << false
            << QStringList{QStringLiteral("--chars"), QStringLiteral("cp1251")};
        // The label carries its own count: 0xFE - 0x20 + 1 = 223. It is written with an en dash,
        // while the tool's range uses a hyphen.
        QTest::newRow("cp1251 preset, 16 pixels exactly")
            << Chosen(sans, false, false) << 16 << QStringLiteral("cp1251 0x20–0xFE (223)") << false
            << QStringList{QStringLiteral("--chars"), QStringLiteral("cp1251:0x20-0xFE")};
        // 0x7E - 0x20 + 1 gives the 95 characters of the label.
        QTest::newRow("ASCII preset fitted into 12 pixels")
            << Chosen(sans, false, false) << 12 << QStringLiteral("ASCII 0x20–0x7E (95)") << true
            << QStringList{QStringLiteral("--chars"), QStringLiteral("U+0020-U+007E"),
                           QStringLiteral("--fit")};
        QTest::newRow("digits preset, bold, fitted into 8 pixels")
            << Chosen(QStringLiteral("Liberation Sans"), true, false) << 8
            << QStringLiteral("Цифры 0–9") << true
            << QStringList{QStringLiteral("--chars"), QStringLiteral("0123456789"),
                           QStringLiteral("--fit"), QStringLiteral("--bold")};
        QTest::newRow("a range of Cyrillic, bold italic, 19 pixels exactly")
            << Chosen(sans, true, true) << 19 << QStringLiteral("U+0410-U+044F") << false
            << QStringList{QStringLiteral("--chars"), QStringLiteral("U+0410-U+044F"),
                           QStringLiteral("--bold"), QStringLiteral("--italic")};
        // The text mixes Cyrillic with Latin, has an ampersand and holds the space twice, so both
        // ways must treat special and repeated characters alike.
        QTest::newRow("typed text fitted into 48 pixels")
            << Chosen(QStringLiteral("DejaVu Serif"), false, false) << 48
            << QStringLiteral("Жёлтый & g") << true
            << QStringList{QStringLiteral("--chars"), QStringLiteral("Жёлтый & g"),
                           QStringLiteral("--fit")};
    }

    void madeFontIsTheOneNewWrites() {
        QFETCH(QFont, font);
        QFETCH(int, height);
        QFETCH(QString, characters);
        QFETCH(bool, fit);
        QFETCH(QStringList, newOptions);
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        Fill(dialog, fonts, font, height, characters, fit);
        // Compared before the OK button, so a refused choice fails with the dialog's own
        // explanation.
        QCOMPARE(dialog.Problem(), QString());
        QVERIFY(OkEnabled(dialog));
        const std::optional<ui::NewFont> made = dialog.MakeFont();
        QVERIFY(made.has_value());
        QVERIFY(dialog.Map().has_value());
        // The character map must have one entry per glyph, or characters would be assigned to the
        // wrong slots.
        QCOMPARE(dialog.Map()->characters.size(), made->glyphs.size());

        // Holds the tool's file and the dialog's file side by side under different names.
        ScratchFolder folder;
        const QString written = QString::fromStdString((folder / "new.fnt").string());
        QProcess tool;
        // ZARNIK_FNT must be defined by the build as a string literal, because QStringLiteral
        // accepts nothing else. The row's own options are appended after the common ones.
        tool.start(QStringLiteral(ZARNIK_FNT),
                   QStringList{QStringLiteral("new"), QStringLiteral("--font"), font.family(),
                               QStringLiteral("--height"), QString::number(height),
                               QStringLiteral("-o"), written}
                       << newOptions);
        // Waits up to 60 seconds. The result is also false when the program could not be started.
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

        const Bytes expected = ReadFileBytes(written.toStdString());
        // Saved returns empty bytes on failure, so without this check two failures would compare
        // as equal.
        QVERIFY(!expected.empty());
        QVERIFY(Saved(*made, QString::fromStdString((folder / "dialog.fnt").string())) == expected);
    }

    // As a user: File > Создать..., DejaVu Sans, 16 pixels, cp1251, OK, then Save As.
    void theEditorsNewFontSavedIsTheOneNewWrites() {
        EditorFixture editor;
        // The menu action opens the dialog and returns while it is still open, which is why the
        // dialog can be found and filled next.
        editor.Trigger("New1");
        auto* dialog = editor.Find<ui::NewFontDialog>("NewFontDialog1");
        Fill(*dialog, editor.fonts, Chosen(QStringLiteral("DejaVu Sans"), false, false), 16,
             QStringLiteral("cp1251 0x20–0xFE (223)"), false);
        // Closes the dialog as OK would, and the editor then makes the font and takes it as its
        // document.
        dialog->accept();
        // One glyph for each code from 0x20 to 0xFE.
        QCOMPARE(editor.Window().Document().GlyphCount(), 223);
        editor.SaveAs(editor.PathIn("made.fnt"));

        const QString written = editor.PathIn("new.fnt");
        QProcess tool;
        tool.start(QStringLiteral(ZARNIK_FNT),
                   {QStringLiteral("new"), QStringLiteral("--font"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("--height"), QStringLiteral("16"), QStringLiteral("--chars"),
                    QStringLiteral("cp1251:0x20-0xFE"), QStringLiteral("-o"), written});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        const Bytes expected = ReadFileBytes(written.toStdString());
        QVERIFY(!expected.empty());
        // Compares the file saved through the editor's own Save As with the tool's, so the whole
        // way from menu to disk is covered and not just the dialog.
        QVERIFY(ReadFileBytes(editor.PathIn("made.fnt").toStdString()) == expected);
    }

    // The rows are the four ways a choice can fail here: text that does not parse, too many
    // characters, none at all, and a line height that no size of the font has.
    void refusedChoiceSaysWhyAndOffersNoOk_data() {
        QTest::addColumn<QString>("characters");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QString>("problem");
        QTest::newRow("range backwards")
            << QStringLiteral("U+007E-U+0020") << 16 << false
            << QStringLiteral("Символы не поняты: задайте текст, диапазон вида U+0020-U+007E или "
                              "cp1251:0x20-0xFE");
        // 0x100 - 0x20 + 1 = 225, two more than the 223 slots.
        QTest::newRow("more characters than slots")
            << QStringLiteral("U+0020-U+0100") << 16 << false
            << QStringLiteral("Задано символов: 225; шрифт вмещает не более 223");
        QTest::newRow("no characters")
            << QString() << 16 << false << QStringLiteral("Не задано ни одного символа");
        // At 10 pixels this family has a line of 11 rows, and no size gives exactly 12, so the
        // message points to fitting instead.
        QTest::newRow("no size has the line height")
            << QStringLiteral("Цифры 0–9") << 12 << false
            << QStringLiteral("Ни один размер шрифта DejaVu Sans не даёт строку высотой 12 пикс.: "
                              "выберите «Вписать в высоту»");
    }

    void refusedChoiceSaysWhyAndOffersNoOk() {
        QFETCH(QString, characters);
        QFETCH(int, height);
        QFETCH(bool, fit);
        QFETCH(QString, problem);
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        Fill(dialog, fonts, Chosen(QStringLiteral("DejaVu Sans"), false, false), height, characters,
             fit);

        // The refusal has to be consistent everywhere it can be seen: the reason from Problem, the
        // same text in the label, OK disabled, no font and no preview.
        QCOMPARE(dialog.Problem(), problem);
        QCOMPARE(Find<QLabel>(dialog, "ProblemLabel")->text(), problem);
        QVERIFY(!OkEnabled(dialog));
        QVERIFY(!dialog.MakeFont().has_value());
        QVERIFY(dialog.Preview().isNull());

        // Fitting mends a height no size has; nothing mends the characters.
        Find<QRadioButton>(dialog, "FitButton")->setChecked(true);
        // The message's opening words single out the row about the height. In that row fitting
        // must enable OK, and in the others OK must stay disabled.
        QCOMPARE(OkEnabled(dialog), problem.startsWith(QStringLiteral("Ни один размер")));
    }

    void previewShowsEveryGlyphOneToOneAndMagnified() {
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        Fill(dialog, fonts, Chosen(QStringLiteral("DejaVu Sans"), false, false), 16,
             QStringLiteral("Цифры 0–9"), false);
        const std::optional<ui::NewFont> made = dialog.MakeFont();
        QVERIFY(made.has_value());
        QCOMPARE(made->glyphs.size(), 10U);
        const QImage preview = dialog.Preview();
        QCOMPARE(preview.height(), 16);
        // Tracks the left edge of the next glyph in the strip. Each glyph is followed by one
        // separating column, the last one too, so at the end left equals the width of the whole
        // preview.
        int left = 0;
        for (const GlyphRecord& glyph : made->glyphs) {
            // Converted first because QImage treats pictures of different formats as unequal even
            // when their pixels look the same.
            QCOMPARE(
                preview.copy(left, 0, glyph.WidthPixels, 16).convertToFormat(QImage::Format_RGB32),
                ExpectedPicture(glyph, 16));
            left += glyph.WidthPixels + 1;
        }
        QCOMPARE(preview.width(), left);
        const QWidget* magnified = Find<QWidget>(dialog, "PreviewMagnified");
        // The widgets are sized to the picture itself, times Magnification for the large one, so
        // nothing is scaled to fit the window.
        QCOMPARE(magnified->size(), preview.size() * ui::NewFontDialog::Magnification);
        QCOMPARE(Find<QWidget>(dialog, "PreviewOneToOne")->size(), preview.size());
        // The magnified glyphs are the same pixels, each a square.
        const QImage shown = const_cast<QWidget*>(magnified)->grab().toImage();
        constexpr int M = ui::NewFontDialog::Magnification;
        // Samples the top left corner, a pixel inside the strip and the bottom right one. Column
        // left - 1 is the last separator, so left - 2 is the right edge of the last glyph, and 15
        // is the last of 16 rows.
        for (const QPoint pixel : {QPoint(0, 0), QPoint(3, 8), QPoint(left - 2, 15)}) {
            // Reads the middle of the magnified square, where a neighbouring pixel cannot
            // interfere.
            QCOMPARE(shown.pixel(pixel * M + QPoint(M / 2, M / 2)), preview.pixel(pixel));
        }
    }

    // The cp1251 set at 400 pixels: the previews draw the glyphs in view, not all 223.
    void aLargeSetIsDrawnOnlyWhereItIsSeen() {
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        // Fitting is chosen so that a size is found even if none has a line of exactly 400 rows.
        Fill(dialog, fonts, Chosen(QStringLiteral("DejaVu Sans"), false, false), 400,
             QStringLiteral("cp1251 0x20–0xFE (223)"), true);
        QCOMPARE(dialog.Problem(), QString());
        // The count of drawn glyphs comes from painting, so the dialog has to be really on screen.
        // The wait for exposure and processEvents below give the paint events time to run.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* magnified = Find<ui::NewFontPreview>(dialog, "PreviewMagnified");
        auto* oneToOne = Find<ui::NewFontPreview>(dialog, "PreviewOneToOne");
        QCoreApplication::processEvents();
        // Something must have been drawn, or the upper limits below would hold for a preview that
        // never painted.
        QVERIFY(oneToOne->DrawnGlyphs() > 0);
        QVERIFY(oneToOne->DrawnGlyphs() < 223);
        QVERIFY(magnified->DrawnGlyphs() < 223);
        // The whole set has its places in the strip.
        QVERIFY(oneToOne->width() > 223 * 100);
    }

    // A small and a very large font, since a preview that set the window's minimum size would push
    // the dialog past the screen only with the large one.
    void neverGrowsPastTheScreen_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fit");
        QTest::newRow("16 pixels exactly") << 16 << false;
        QTest::newRow("400 pixels fitted") << 400 << true;
    }

    void neverGrowsPastTheScreen() {
        QFETCH(int, height);
        QFETCH(bool, fit);
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        Fill(dialog, fonts, Chosen(QStringLiteral("DejaVu Sans"), false, false), height,
             QStringLiteral("cp1251 0x20–0xFE (223)"), fit);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The available area leaves out space kept by the desktop, such as a task bar, and
        // frameGeometry includes the title bar and borders, so the whole window has to be visible.
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY(screen.contains(dialog.frameGeometry()));
        // OK stays in reach.
        const QWidget* ok = Find<QDialogButtonBox>(dialog, "")->button(QDialogButtonBox::Ok);
        // The button sits inside the button box, so its position is mapped to the dialog before
        // the two rectangles are compared.
        QVERIFY(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size())));
    }

    // The third way: the ink of the characters fitted, as new --fit-ink does, and the size and
    // placement told as new tells them.
    void fittingTheInkMakesTheFontNewFitInkWrites() {
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        Fill(dialog, fonts, Chosen(QStringLiteral("Liberation Sans"), false, false), 24,
             QStringLiteral("Цифры 0–9"), false);
        // Replaces the exact mode that Fill has just chosen, and the choice is worked out again
        // before the checks below.
        Find<QRadioButton>(dialog, "FitInkButton")->setChecked(true);
        QCOMPARE(Find<QRadioButton>(dialog, "FitInkButton")->text(),
                 QStringLiteral("Вписать изображение"));
        QCOMPARE(dialog.Problem(), QString());
        // The line of 39 rows is higher than the cell of 24, yet the size is accepted, because
        // this mode counts only the 24 rows that the digits really ink. They fill the cell, which
        // leaves no blank row above or below.
        QCOMPARE(Find<QLabel>(dialog, "SizeLabel")->text(),
                 QStringLiteral("Liberation Sans, 35 пикс.: высота строки 39 пикс., высота "
                                "изображения 24 пикс.; в ячейках по 24 строк, пустых строк "
                                "сверху 0, снизу 0"));
        const std::optional<ui::NewFont> made = dialog.MakeFont();
        QVERIFY(made.has_value());
        ScratchFolder folder;
        const QString written = QString::fromStdString((folder / "new.fnt").string());
        QProcess tool;
        tool.start(QStringLiteral(ZARNIK_FNT),
                   {QStringLiteral("new"), QStringLiteral("--font"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("--height"),
                    QStringLiteral("24"), QStringLiteral("--chars"), QStringLiteral("0123456789"),
                    QStringLiteral("--fit-ink"), QStringLiteral("-o"), written});
        QVERIFY(tool.waitForFinished(60000));
        // Kept in a variable because reading the output empties it, and it is needed twice: as the
        // failure message and for the check of its text.
        const QByteArray told = tool.readAllStandardError();
        QVERIFY2(tool.exitCode() == 0, told.constData());
        QVERIFY(told.contains("Liberation Sans at 35 pixels has the line height 39 and ink 24 "
                              "rows high, placed in cells of 24 rows with 0 blank above and 0 "
                              "below"));
        QVERIFY(Saved(*made, QString::fromStdString((folder / "dialog.fnt").string())) ==
                ReadFileBytes(written.toStdString()));
    }

    // Filling a font of 100 000 000 rows: no fitted glyph of gigabytes is drawn.
    void fillingAHugeHeightIsRefusedBeforeAnythingIsDrawn_data() {
        // Holds the object name of the radio button to check. QTest stores a plain string literal
        // as a QString, which matches the column's type.
        QTest::addColumn<QString>("mode");
        QTest::newRow("line fitted") << "FitButton";
        QTest::newRow("ink fitted") << "FitInkButton";
    }

    void fillingAHugeHeightIsRefusedBeforeAnythingIsDrawn() {
        QFETCH(QString, mode);
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        // Gives the dialog a height far above the 400 that its height box allows in a new dialog,
        // as an opened font may have one.
        dialog.SetFillMode(100'000'000, 3);
        Find<QComboBox>(dialog, "CharactersBox")->setEditText(QStringLiteral("W"));
        Find<QRadioButton>(dialog, qPrintable(mode))->setChecked(true);
        // Even one letter is too much here. At two pixels to a byte, a glyph only 5 pixels wide
        // takes 3 bytes a row, or 300 000 000 bytes, against the limit of 268 435 456.
        QCOMPARE(dialog.Problem(),
                 QStringLiteral("Символ в ячейке высотой 100000000 пикс. занял бы больше 256 МиБ"));
        // The refusal must leave nothing to fetch: OK is disabled and neither a font nor a preview
        // is made.
        QVERIFY(!OkEnabled(dialog));
        QVERIFY(!dialog.MakeFont().has_value());
        QVERIFY(dialog.Preview().isNull());
    }

    void theSizeLabelTellsTheSizeAndThePlacement_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("told");
        // An exact match is told in points and pixels and has no placement, because the line fills
        // the cell.
        QTest::newRow("exact") << 19 << "ExactButton"
                               << QStringLiteral("DejaVu Sans, 12 пт (16 пикс.): высота строки "
                                                 "19 пикс.");
        // The line of 11 rows leaves one spare row in a cell of 12. A single row cannot be split,
        // and it goes above the line.
        QTest::newRow("line fitted")
            << 12 << "FitButton"
            << QStringLiteral("DejaVu Sans, 10 пикс.: высота строки 11 пикс.; в ячейках по 12 "
                              "строк, пустых строк сверху 1, снизу 0");
    }

    void theSizeLabelTellsTheSizeAndThePlacement() {
        QFETCH(int, height);
        QFETCH(QString, mode);
        QFETCH(QString, told);
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        // Starts in the exact mode, which the row's own button then replaces or confirms.
        Fill(dialog, fonts, Chosen(QStringLiteral("DejaVu Sans"), false, false), height,
             QStringLiteral("Цифры 0–9"), false);
        Find<QRadioButton>(dialog, qPrintable(mode))->setChecked(true);
        QCOMPARE(Find<QLabel>(dialog, "SizeLabel")->text(), told);
    }

    // MakeFont calls the function it is given after each glyph with the number drawn and the
    // total, and goes on only while it returns true.
    void progressIsToldAfterEachGlyphAndCanStopTheDrawing() {
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        // A QPoint serves as a pair of drawn and total that QCOMPARE can compare and print.
        QList<QPoint> told;
        const auto record = [&told](int drawn, int total) {
            told << QPoint(drawn, total);
            return true;
        };
        // The dialog is left as it opens, which is already a valid choice of 223 characters.
        QVERIFY(dialog.MakeFont(record).has_value());
        QCOMPARE(told.size(), 223);
        // The first call says 1 and not 0, since a glyph is reported once it is drawn, and the
        // last call reaches the total.
        QCOMPARE(told.front(), QPoint(1, 223));
        QCOMPARE(told.back(), QPoint(223, 223));

        int drawnWhenStopped = 0;
        // Returns false at the third glyph. The recorded number would be higher if drawing went on
        // after that, and no half-made font may be returned.
        const auto stopAtThree = [&drawnWhenStopped](int drawn, int) {
            drawnWhenStopped = drawn;
            return drawn < 3;
        };
        QVERIFY(!dialog.MakeFont(stopAtThree).has_value());
        QCOMPARE(drawnWhenStopped, 3);
    }

    void presetsAreOfferedInOrder() {
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        auto* characters = Find<QComboBox>(dialog, "CharactersBox");
        // The first three are short names and the last three are labels for ranges. Other tests
        // type these labels as text, so a change of wording or of the en dash must be made there
        // too.
        const QStringList presets{QStringLiteral("cp1251"),
                                  QStringLiteral("ascii"),
                                  QStringLiteral("digits"),
                                  QStringLiteral("cp1251 0x20–0xFE (223)"),
                                  QStringLiteral("ASCII 0x20–0x7E (95)"),
                                  QStringLiteral("Цифры 0–9")};
        QCOMPARE(characters->count(), presets.size());
        for (int i = 0; i < presets.size(); ++i) {
            QCOMPARE(characters->itemText(i), presets[i]);
        }
        // The first entry is selected in a new dialog.
        QCOMPARE(characters->currentIndex(), 0);
        // The range begins at 1, so a height of 0 cannot be entered by hand.
        QCOMPARE(Find<QSpinBox>(dialog, "HeightBox")->minimum(), 1);
        QCOMPARE(Find<QSpinBox>(dialog, "HeightBox")->maximum(), 400);
    }

    void okAcceptsAndCancelRejects_data() {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << QDialogButtonBox::Ok << static_cast<int>(QDialog::Accepted);
        QTest::newRow("Cancel") << QDialogButtonBox::Cancel << static_cast<int>(QDialog::Rejected);
    }

    void okAcceptsAndCancelRejects() {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(int, result);
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        // Index 2 is the entry for digits, so OK has to draw only a few glyphs.
        Find<QComboBox>(dialog, "CharactersBox")->setCurrentIndex(2);
        // Queued before exec, which does not return until the dialog closes; the click then runs
        // inside its event loop. The button is captured by value, and passing the dialog as
        // context drops the call if the dialog is gone.
        QTimer::singleShot(0, &dialog, [&dialog, button] {
            Find<QDialogButtonBox>(dialog, "")->button(button)->click();
        });
        QCOMPARE(dialog.exec(), result);
    }

    void appliedFamilyShowsAtOnceAndStaysOnCancel() {
        ScriptedFontChooser fonts;
        ui::NewFontDialog dialog(fonts, nullptr);
        // The preview must not be empty before the font changes, and the default family may have
        // no size with exactly 12 rows, so the line is fitted.
        Find<QSpinBox>(dialog, "HeightBox")->setValue(12);
        Find<QRadioButton>(dialog, "FitButton")->setChecked(true);
        const QImage before = dialog.Preview();
        // One font is applied while the chooser is open and none is chosen at the end, which is
        // how a cancelled choice looks.
        fonts.scripts.push_back({{Chosen(QStringLiteral("Liberation Sans"), true, false)}, {}});
        QTest::mouseClick(Find<QPushButton>(dialog, "FontButton"), Qt::LeftButton);

        // The field names the applied family and its bold style although the chooser was
        // cancelled, so applying is not undone.
        QCOMPARE(Find<QLineEdit>(dialog, "FontField")->text(),
                 QStringLiteral("Liberation Sans, полужирный"));
        // The preview was redrawn with the applied font and without a press of OK in the dialog.
        QVERIFY(dialog.Preview() != before);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Новый шрифт"));
    }
};

QTEST_MAIN(NewFontDialogTest)
#include "NewFontDialogTest.moc"
