/*
 * Drives the real Qt file, question, message and font dialogs through the editor's wrappers and
 * checks what they show and give back. The wrapper calls block until the dialog closes, so a test
 * first arms WhenShown and then makes the call. The timer fires inside the dialog's own event
 * loop, where the action copies what it needs into the test's locals and closes the dialog. Most
 * checks follow once the call has returned. Arming after the call would be too late, because
 * nothing would close the dialog.
 */
#include "EditorApplication.hpp"
#include "FontBytes.hpp"
#include "FontStandIns.hpp"
#include "QtFileDialogs.hpp"
#include "QtFontChooser.hpp"
#include "QtMessageBoxes.hpp"
#include "QtQuestions.hpp"
#include "UserFolders.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Runs action on the first modal widget of type Modal as soon as it is shown.
template <typename Modal> void WhenShown(std::function<void(Modal&)> action) {
    // The application owns the timer until it deletes itself, so one that never meets its dialog
    // is still freed at the end.
    auto* poll = new QTimer(qApp);
    // The action is captured by value because WhenShown returns long before the timer fires.
    // Whatever the action itself captures by reference must live until the dialog has closed.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        // The cast gives null when no modal widget is active or the active one has another type,
        // and polling then goes on. This lets a timer for a message box wait while a file dialog
        // is in front.
        if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
            modal != nullptr && modal->isVisible()) {
            // The timer is stopped before the action runs, since the action may open another modal
            // box whose event loop would fire it again. deleteLater, unlike delete, keeps this
            // lambda and its captures alive until the action is done.
            poll->deleteLater();
            poll->stop();
            action(*modal);
        }
    });
    poll->start(10);
}

// decodeName takes a narrow string, so this relies on path::c_str() giving char, as it does on
// POSIX systems. It turns the file name into the form in which Qt reports it.
QString Local(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

// A copy of what a dialog showed at one moment, taken before the test changes or closes it, so it
// can be checked after the call has returned.
struct DialogSettings {
    QString title;
    QStringList filters;
    QString suffix;
    QFileDialog::FileMode fileMode;
    QFileDialog::AcceptMode acceptMode;
    bool ownWidgets;
    // Turned round from Qt's option, which is named for not asking: true means that the user is
    // asked before a file is replaced.
    bool confirmsReplacing;
    bool resizable;
    // The files selected when the dialog opened, which shows whether an earlier name was
    // remembered.
    QStringList offered;
};

// The values are matched to the fields by position, so their order here must follow the order in
// DialogSettings.
DialogSettings SettingsOf(QFileDialog& dialog) {
    return {dialog.windowTitle(),
            dialog.nameFilters(),
            dialog.defaultSuffix(),
            dialog.fileMode(),
            dialog.acceptMode(),
            dialog.testOption(QFileDialog::DontUseNativeDialog),
            !dialog.testOption(QFileDialog::DontConfirmOverwrite),
            dialog.isSizeGripEnabled(),
            dialog.selectedFiles()};
}

// accept is protected in QFileDialog, so it is called by name through the meta-object. The dialog
// may refuse the name and stay open, and then the caller has to close it.
void Confirm(QFileDialog& dialog, const QString& fileName) {
    dialog.selectFile(fileName);
    QMetaObject::invokeMethod(&dialog, "accept");
}

} // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests; the font dialog test further down expects another family to be
    // shown for Arial.
    void initTestCase() { ui::InstallFontStandIns(); }

    void openDialogOffersFontFilesAndRemembersTheName() {
        ScratchFolder folder;
        WriteFileBytes(folder / "font.fnt", TwoGlyphFont());
        const QString fileName = Local(folder / "font.fnt");
        QWidget window;
        // Both calls below go through this one object, because the name to be remembered has to
        // last from the first dialog to the second.
        ui::QtFileDialogs dialogs;

        DialogSettings first{};
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            first = SettingsOf(dialog);
            Confirm(dialog, fileName);
        });
        // No file is suggested, so the second dialog can have the name only from this call. In
        // ExistingFile mode the name is accepted because the file was written above.
        QCOMPARE(dialogs.AskOpenFileName(window, {}), std::optional<QString>(fileName));
        QCOMPARE(first.title, QStringLiteral("Load Zarnik Font *.fnt"));
        QCOMPARE(first.filters, QStringList{QStringLiteral("Zarnik Font File (*.fnt)")});
        QCOMPARE(first.suffix, QStringLiteral("fnt"));
        QCOMPARE(first.fileMode, QFileDialog::ExistingFile);
        QCOMPARE(first.acceptMode, QFileDialog::AcceptOpen);
        QVERIFY(first.ownWidgets);
        QVERIFY(first.resizable);

        DialogSettings second{};
        // Each WhenShown serves one dialog, so the second call needs its own. The settings are
        // read before reject, while the remembered name is still selected.
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            second = SettingsOf(dialog);
            dialog.reject();
        });
        QCOMPARE(dialogs.AskOpenFileName(window, {}), std::nullopt);
        QCOMPARE(second.offered, QStringList{fileName});
    }

    void saveDialogAddsTheSuffixAndRemembersTheName() {
        ScratchFolder folder;
        QWidget window;
        ui::QtFileDialogs dialogs;

        DialogSettings first{};
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            first = SettingsOf(dialog);
            // The name is given without a suffix: "copy" must come back as "copy.fnt". No such
            // file exists, so no question about replacing it interrupts the test.
            Confirm(dialog, Local(folder / "copy"));
        });
        QCOMPARE(dialogs.AskSaveFileName(window, {}),
                 std::optional<QString>(Local(folder / "copy.fnt")));
        QCOMPARE(first.title, QStringLiteral("Save Zarnik Font as *.fnt"));
        QCOMPARE(first.filters, QStringList{QStringLiteral("Zarnik Font File (*.fnt)")});
        QCOMPARE(first.suffix, QStringLiteral("fnt"));
        QCOMPARE(first.acceptMode, QFileDialog::AcceptSave);
        QVERIFY(first.ownWidgets);
        QVERIFY(first.confirmsReplacing);
        QVERIFY(first.resizable);

        DialogSettings second{};
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            second = SettingsOf(dialog);
            dialog.reject();
        });
        QCOMPARE(dialogs.AskSaveFileName(window, {}), std::nullopt);
        // The remembered name is the completed one, even though the test never writes that file.
        QCOMPARE(second.offered, QStringList{Local(folder / "copy.fnt")});
    }

    // The type chosen in the export dialog is the format: it gives the suffix and comes back.
    void exportDialogOffersTheTypeAndGivesBackTheOneChosen() {
        ScratchFolder folder;
        QWidget window;
        ui::QtFileDialogs dialogs;
        const QStringList types = {QStringLiteral("BDF (*.bdf)"), QStringLiteral("PNG (*.png)"),
                                   QStringLiteral("Adafruit GFX (*.h)")};

        DialogSettings first{};
        QString offeredType;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            first = SettingsOf(dialog);
            offeredType = dialog.selectedNameFilter();
            // Choosing a filter from code does not emit filterSelected, which Qt sends when the
            // user picks one. The test emits it itself so that the suffix can follow the new type.
            dialog.selectNameFilter(types[2]);
            emit dialog.filterSelected(types[2]);
            Confirm(dialog, Local(folder / "board"));
        });
        // Types are counted from 0. The dialog starts at 1, PNG, and the action changes it to 2,
        // so "board" becomes "board.h" and the type given back is 2.
        const auto chosen = dialogs.AskExportFileName(window, {}, types, 1);
        QVERIFY(chosen);
        QCOMPARE(chosen->name, Local(folder / "board.h"));
        QCOMPARE(chosen->type, 2);
        QCOMPARE(offeredType, types[1]);
        QCOMPARE(first.filters, types);
        // The settings were read before the type was changed, so this is the suffix of the
        // starting type.
        QCOMPARE(first.suffix, QStringLiteral("png"));
        QCOMPARE(first.acceptMode, QFileDialog::AcceptSave);
        QVERIFY(first.confirmsReplacing);

        WhenShown<QFileDialog>([&](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(dialogs.AskExportFileName(window, {}, types, 0), std::nullopt);
    }

    void importDialogOffersItsTypesAndAnyExistingFile() {
        ScratchFolder folder;
        // The dialog only gives back a name, so two bytes are enough; the file just has to exist.
        WriteFileBytes(folder / "font.pcf.gz", {0x1f, 0x8b});
        QWidget window;
        ui::QtFileDialogs dialogs;
        const QStringList types = {QStringLiteral("PCF (*.pcf *.pcf.gz)"),
                                   QStringLiteral("Все файлы (*)")};
        DialogSettings first{};
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            first = SettingsOf(dialog);
            Confirm(dialog, Local(folder / "font.pcf.gz"));
        });
        // The name must come back whole, with both parts of its double suffix and nothing added.
        QCOMPARE(dialogs.AskImportFileName(window, {}, types),
                 std::optional<QString>(Local(folder / "font.pcf.gz")));
        QCOMPARE(first.title, QStringLiteral("Импорт шрифта"));
        QCOMPARE(first.filters, types);
        QCOMPARE(first.fileMode, QFileDialog::ExistingFile);
        QCOMPARE(first.acceptMode, QFileDialog::AcceptOpen);
    }

    void saveDialogRefusesAMissingFolder() {
        ScratchFolder folder;
        QWidget window;
        ui::QtFileDialogs dialogs;
        QString warning;
        bool stayedOpen = false;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            // Armed inside the outer action and before Confirm, because accept opens the warning
            // as a modal box and blocks until it closes. The inner timer fires in the box's event
            // loop and dismisses it.
            WhenShown<QMessageBox>([&](QMessageBox& box) {
                warning = box.text();
                box.accept();
            });
            Confirm(dialog, Local(folder / "missing" / "copy.fnt"));
            // Read after the warning is gone and before reject, so it tells whether the refusal
            // itself left the dialog open.
            stayedOpen = dialog.isVisible();
            dialog.reject();
        });
        QCOMPARE(dialogs.AskSaveFileName(window, {}), std::nullopt);
        QVERIFY(stayedOpen);
        // The text is Qt's own and is in English because no translation is installed in this test.
        QVERIFY2(warning.contains(QStringLiteral("Directory not found")), qPrintable(warning));
    }

    // Runs the test below twice, once for each dialog. The column name must match the one in
    // QFETCH.
    void dialogsStartFromTheSuggestedFontWithItsNameSelected_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void dialogsStartFromTheSuggestedFontWithItsNameSelected() {
        QFETCH(bool, save);
        ScratchFolder folder;
        WriteFileBytes(folder / "current.fnt", TwoGlyphFont());
        QWidget window;
        ui::QtFileDialogs dialogs;
        QString shownFolder;
        QString selectedText;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The name may not be selected yet when the dialog first becomes visible, so this
            // keeps handling events until it is or the time runs out.
            QTRY_COMPARE(name->selectedText(), QStringLiteral("current.fnt"));
            shownFolder = dialog.directory().absolutePath();
            selectedText = name->selectedText();
            dialog.reject();
        });
        const QString suggested = Local(folder / "current.fnt");
        // Only what the dialog showed matters here; it is rejected in both cases and the result is
        // dropped.
        save ? dialogs.AskSaveFileName(window, suggested)
             : dialogs.AskOpenFileName(window, suggested);
        QCOMPARE(shownFolder, Local(folder.path()));
        QCOMPARE(selectedText, QStringLiteral("current.fnt"));
    }

    // The completion list fills in the background and shows itself when it is filled: it is
    // detached from the name field while the dialog is closed, and attached again when it shows.
    void noCompletionListOutlivesTheDialog() {
        ScratchFolder folder;
        WriteFileBytes(folder / "font.fnt", TwoGlyphFont());
        QWidget window;
        ui::QtFileDialogs dialogs;
        // This pointer is used again after the dialog has closed, so the test relies on the dialog
        // object living on between calls.
        QLineEdit* name = nullptr;
        bool completesWhileShown = false;
        // Used for both rounds; each run sets the flag anew, so the last check is about the second
        // showing and not a value left from the first.
        const auto typeAndConfirm = [&](QFileDialog& dialog) {
            name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            completesWhileShown = name->completer() != nullptr;
            Confirm(dialog, Local(folder / "font.fnt"));
        };
        WhenShown<QFileDialog>(typeAndConfirm);
        QCOMPARE(dialogs.AskOpenFileName(window, {}),
                 std::optional<QString>(Local(folder / "font.fnt")));
        QVERIFY(completesWhileShown);
        // Checked right after the call returns: a completer still attached could open its list
        // with no dialog behind it.
        QVERIFY(name->completer() == nullptr);
        // A completion list is a top-level widget of its own, so one left open would be found here
        // and reported by its class name.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            QVERIFY2(!widget->isVisible() || widget == &window, widget->metaObject()->className());
        }
        // The second round shows that the completer taken away on closing is back when the dialog
        // is shown again.
        WhenShown<QFileDialog>(typeAndConfirm);
        QCOMPARE(dialogs.AskOpenFileName(window, {}),
                 std::optional<QString>(Local(folder / "font.fnt")));
        QVERIFY(completesWhileShown);
    }

    void questionsHaveYesAndNoInRussian_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Да") << true;
        QTest::newRow("Нет") << false;
    }

    void questionsHaveYesAndNoInRussian() {
        QFETCH(bool, yes);
        ui::QtQuestions questions;
        QStringList buttonTexts;
        QString caption;
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                buttonTexts << button->text();
            }
            caption = box.windowTitle();
            // The button is found by its standard role and not by its text, so the answer is
            // checked apart from the wording.
            box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QCOMPARE(questions.AskYesNo(QStringLiteral("Восстановить?"), QStringLiteral("Заголовок")),
                 yes);
        // The order of the buttons depends on the platform style, so the texts are sorted first; Д
        // comes before Н.
        buttonTexts.sort();
        QCOMPARE(buttonTexts, QStringList({QStringLiteral("Да"), QStringLiteral("Нет")}));
        QCOMPARE(caption, QStringLiteral("Заголовок"));
    }

    // Qt's own buttons speak the user's language; the captions the editor gives stay.
    void qtsOwnTextsFollowTheLanguage() {
        QTranslator russian;
        QVERIFY(ui::LoadQtTranslation(russian, QLocale(QLocale::Russian, QLocale::Russia)));
        QVERIFY(QCoreApplication::installTranslator(&russian));
        // Made after the translator is installed, so that the standard buttons get their texts
        // from it.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
        QWidget window;
        ui::QtFileDialogs dialogs;
        QString title;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            dialog.reject();
        });
        dialogs.AskOpenFileName(window, {});
        // Both texts have already been copied, so taking the translation away does not change what
        // is checked below.
        QCoreApplication::removeTranslator(&russian);
        QCOMPARE(cancel, QStringLiteral("Отмена"));
        QCOMPARE(title, QStringLiteral("Load Zarnik Font *.fnt"));
    }

    void messagesHaveOneOkButtonAndNoIcon() {
        ui::QtMessageBoxes messages;
        // Starts as an icon the box must not have, so the check below cannot pass unless the
        // action has run.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QList<QAbstractButton*> buttons;
        QString text;
        QString caption;
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            icon = box.icon();
            buttons = box.buttons();
            text = box.text();
            caption = box.windowTitle();
            // value(0) gives null for an empty list where direct indexing would be out of range,
            // and the comparison then fails before the click.
            QCOMPARE(box.standardButton(buttons.value(0)), QMessageBox::Ok);
            buttons.value(0)->click();
        });
        messages.ShowMessage("Невозможно открыть файл!", "Ошибка при чтении файла");
        QCOMPARE(icon, QMessageBox::NoIcon);
        // Only the number of buttons is used here, since the buttons themselves may be gone once
        // the box has closed.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(text, QStringLiteral("Невозможно открыть файл!"));
        QCOMPARE(caption, QStringLiteral("Ошибка при чтении файла"));
    }

    void fontDialogAppliesWithoutClosingAndCancelReturnsNothing() {
        QWidget window;
        ui::QtFontChooser chooser;
        QFont start(QStringLiteral("Arial"));
        // The size is given in pixels but the dialog works in points. At 96 dots per inch 11
        // pixels are 11 * 72 / 96 = 8.25 points, seen as 8 in the check below.
        start.setPixelSize(11);
        QFont serif(QStringLiteral("DejaVu Serif"), 12);
        serif.setBold(true);
        QFont shownAtStart;
        bool openAfterApply = false;
        WhenShown<QFontDialog>([&](QFontDialog& dialog) {
            shownAtStart = dialog.currentFont();
            dialog.setCurrentFont(serif);
            QAbstractButton* apply = nullptr;
            // The button is looked up by its visible text, so changing that caption makes this
            // test fail.
            for (auto* button : dialog.findChildren<QAbstractButton*>()) {
                if (button->text() == QStringLiteral("Применить")) {
                    apply = button;
                }
            }
            QVERIFY(apply != nullptr);
            // Clicking must hand the current font to the callback at once; visibility is read
            // before reject, so it shows that applying alone does not close the dialog.
            apply->click();
            openAfterApply = dialog.isVisible();
            dialog.reject();
        });
        QList<QFont> applied;
        const std::optional<QFont> chosen =
            chooser.ChooseFont(window, start, [&applied](const QFont& font) { applied << font; });

        // Cancelling returns no font even though one was applied, so a caller learns of applied
        // fonts only through the callback.
        QVERIFY(!chosen);
        // Arial is not installed: the dialog shows the family that stands in for it.
        QCOMPARE(shownAtStart.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(shownAtStart.pointSize(), 8);
        QVERIFY(openAfterApply);
        // One click gives one call: neither setting the font in the dialog nor cancelling it may
        // report a font.
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied[0].family(), serif.family());
        QCOMPARE(applied[0].pointSize(), 12);
        QVERIFY(applied[0].bold());
    }

    void fontDialogOkReturnsTheFontShown() {
        QWidget window;
        ui::QtFontChooser chooser;
        QFont sans(QStringLiteral("DejaVu Sans"), 14);
        sans.setItalic(true);
        WhenShown<QFontDialog>([&](QFontDialog& dialog) {
            dialog.setCurrentFont(sans);
            dialog.accept();
        });
        // The starting font differs from the chosen one in family, size and slant, so returning it
        // unchanged would fail the checks. The callback fails the test if called, because OK must
        // give the font back only as the result.
        const std::optional<QFont> chosen =
            chooser.ChooseFont(window, QFont(QStringLiteral("Liberation Sans"), 9),
                               [](const QFont&) { QFAIL("nothing was applied"); });
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->family(), sans.family());
        QCOMPARE(chosen->pointSize(), 14);
        QVERIFY(chosen->italic());
    }
};

// The main supplied here must create a QApplication, since the tests build widgets and WhenShown
// hangs its timers on qApp.
ZARNIK_EDITOR_TEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
