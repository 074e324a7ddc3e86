/*
 * Checks the main window from outside: its state at start, the places and captions of its
 * controls, its menus, tab order, accessible names, resizing and closing. Each test builds its own
 * EditorFixture and finds controls by object name, so a renamed control fails here. Tables in the
 * _data slots feed the test of the same name one row at a time. Places are pixels relative to the
 * parent widget, which is why parents are checked along with them. Tests that read the focus first
 * wait for the window to become active, and the one that reads menu entries waits until the menu
 * is shown.
 */
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "LabeledEdit.hpp"
#include "PanelStatusBar.hpp"
#include "PathLabel.hpp"
#include "PreviewImage.hpp"
#include "SymbolGrid.hpp"
#include "UserFolders.hpp"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <map>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// The test of the start state walks through these and expects them empty, except LabeledEdit2,
// which shows the default font.
const char* const AllFields[] = {
    "LabeledEdit2",     "LabeledEdit3",         "LabeledHeight",
    "LabeledWidth",     "LabeledFileHeight",    "LabeledNumber",
    "LabeledFileWidth", "LabeledFileSpaceLeft", "LabeledFileSpaceRight"};

// The named control that holds the focus: a tab bar stands for its page control.
QString FocusedControl() {
    // Climbs from the focused widget to the nearest named ancestor. Names beginning with qt_ are
    // Qt's own for inner parts such as a tab bar, so they are passed over. Without a focus the
    // result is empty.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_"))) {
            return widget->objectName();
        }
    }
    return {};
}

// Every entry the open menu draws, separators as "-".
QStringList ShownEntries(QMenu& menu) {
    QStringList entries;
    for (QAction* action : menu.actions()) {
        // A menu folds away separators at its ends or next to each other without hiding their
        // actions; those have an empty geometry. The geometry exists only once the menu is laid
        // out, so the caller opens it first.
        if (action->isVisible() && !menu.actionGeometry(action).isEmpty()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    return entries;
}

// The places of all named widgets but the status bar and what it holds.
std::map<QString, QRect> PlacesOfControls(const QMainWindow& window) {
    std::map<QString, QRect> places;
    // Searches the whole tree below the window, so the controls on both pages and the labels are
    // among them.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const bool inStatusBar =
            widget == window.statusBar() || widget->parentWidget() == window.statusBar();
        if (!widget->objectName().isEmpty() && !inStatusBar) {
            // Relative to the parent, so a control inside a box that moves keeps its entry. Keyed
            // by name: two widgets of one name would leave one entry.
            places[widget->objectName()] = widget->geometry();
        }
    }
    return places;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first window is made.
    void initTestCase() { ui::InstallFontStandIns(); }

    void startsWithNothingLoaded() {
        EditorFixture editor;
        // QApplication::focusWidget() is null until a window is active, and the focus is checked
        // below.
        QVERIFY(QTest::qWaitForWindowActive(&editor.Window()));
        QCOMPARE(editor.Window().windowTitle(), QStringLiteral("Zarnik Font Editor"));
        QCOMPARE(editor.Text("LabeledEdit2"), QStringLiteral("Arial, 0, 8"));
        for (const char* field : AllFields) {
            // This field was compared with its default text just above.
            if (QLatin1String(field) != QLatin1String("LabeledEdit2")) {
                QVERIFY2(editor.Text(field).isEmpty(), field);
            }
        }
        auto* fileName = editor.Find<ui::PathLabel>("FileNameLabel");
        QCOMPARE(fileName->text(), QStringLiteral("пусто"));
        auto* statusBar = editor.Find<ui::PanelStatusBar>("StatusBar");
        QCOMPARE(statusBar->PanelText(0), QString());
        QCOMPARE(statusBar->PanelText(1), QString());
        auto* pages = editor.Find<QTabWidget>("PageControl1");
        QCOMPARE(pages->currentWidget(), editor.Find("TabSheet1"));
        QCOMPARE(pages->tabText(0), QStringLiteral("Шрифт"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Символ"));

        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        // An empty grid is a single blank cell and not a grid without cells.
        QCOMPARE(grid->columnCount(), 1);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->Cells(0, 0), QString());
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(editor.Window().SelectedCol(), 0);
        QCOMPARE(editor.Window().SelectedRow(), 0);

        const QImage preview = editor.ShownPreview();
        QCOMPARE(preview.size(), QSize(213, 426));
        // The last pixels of a 213 by 426 picture are at 212 and 425; with four blue corners the
        // ground reaches to all sides.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(212, 0), QPoint(0, 425), QPoint(212, 425)}) {
            QCOMPARE(preview.pixel(corner), qRgb(0, 0, 255));
        }

        auto* testLabel = editor.Find<QLabel>("TestLabel");
        QCOMPARE(testLabel->parentWidget(), editor.Find("Panel1"));
        // An empty text measures as one blank: its advance width by the line height.
        const QFontMetrics testMetrics(testLabel->font());
        QCOMPARE(testLabel->geometry(), QRect(0, 0, testMetrics.horizontalAdvance(QLatin1Char(' ')),
                                              testMetrics.height()));
        QCOMPARE(testLabel->text(), QString());
        // An empty label draws no text, so a pixel inside it shows its ground, which has the
        // palette's button text colour.
        QCOMPARE(testLabel->grab().toImage().pixel(1, 1),
                 testLabel->palette().color(QPalette::ButtonText).rgb());

        auto* memo = editor.Find<QPlainTextEdit>("Memo1");
        // isHidden tells that the control itself was hidden, where isVisible would also be false
        // for a hidden parent.
        QVERIFY(memo->isHidden());
        QVERIFY(editor.LogLines().isEmpty());
    }

    void editsHaveTheirSettings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("maxLength");
        // Taken from a fresh edit, so the rows expect whatever Qt sets by default.
        const int unlimited = QLineEdit().maxLength();
        QTest::newRow("font description") << "LabeledEdit2" << true << unlimited;
        // The test symbol's three characters are kept by its validator (below).
        QTest::newRow("test symbol") << "LabeledEdit3" << false << unlimited;
        QTest::newRow("symbol height") << "LabeledHeight" << false << unlimited;
        QTest::newRow("symbol width") << "LabeledWidth" << false << unlimited;
        for (const char* field : {"LabeledFileHeight", "LabeledNumber", "LabeledFileWidth",
                                  "LabeledFileSpaceLeft", "LabeledFileSpaceRight"}) {
            // The field's name serves as the row's name too, so a failure tells which one it was.
            QTest::newRow(field) << field << true << unlimited;
        }
    }

    void editsHaveTheirSettings() {
        QFETCH(QString, name);
        QFETCH(bool, readOnly);
        QFETCH(int, maxLength);
        EditorFixture editor;
        auto* edit = editor.Find<QLineEdit>(name.toLatin1().constData());
        QCOMPARE(edit->isReadOnly(), readOnly);
        QCOMPARE(edit->maxLength(), maxLength);
    }

    // Three characters, counted as code points as capture counts them: one beyond the Basic
    // Multilingual Plane takes two UTF-16 units but counts once.
    void testSymbolHoldsThreeCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a fourth letter is refused") << "ABCD"
                                                    << "ABC";
        // Each of these letters takes two UTF-16 units, so the three kept are six units long; a
        // limit counted in units would stop after the first letter.
        QTest::newRow("three letters of another plane")
            << QStringLiteral("\U0001D400\U0001D401\U0001D402\U0001D403")
            << QStringLiteral("\U0001D400\U0001D401\U0001D402");
        QTest::newRow("Cyrillic") << QStringLiteral("ЯЖЩЭ") << QStringLiteral("ЯЖЩ");
    }

    void testSymbolHoldsThreeCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        EditorFixture editor;
        auto* edit = editor.Find<QLineEdit>("LabeledEdit3");
        edit->clear();
        // One insert for each code point, as typing would do it. Both units of a pair go in
        // together, and the fourth letter is refused on its own without taking the first three
        // along.
        for (const char32_t character : typed.toUcs4()) {
            edit->insert(QString::fromUcs4(&character, 1));
        }
        QCOMPARE(edit->text(), kept);
    }

    void controlsArePlaced_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        const QString client;
        // The box is 4 pixels larger each way than the picture it holds, 213 by 426, for a frame
        // of 2 pixels on each side.
        QTest::newRow("ScrollBox1") << "ScrollBox1" << client << QRect(0, 2, 217, 430);
        QTest::newRow("StringGrid1") << "StringGrid1" << client << QRect(222, 8, 386, 193);
        // The field ends at x 343 and Button1 starts at 342, so they overlap by two pixels;
        // laterControlsAreDrawnAbove relies on it.
        QTest::newRow("LabeledEdit2") << "LabeledEdit2" << client << QRect(223, 371, 121, 21);
        QTest::newRow("Button1") << "Button1" << client << QRect(342, 371, 25, 22);
        QTest::newRow("LabeledEdit3") << "LabeledEdit3" << client << QRect(383, 371, 121, 21);
        QTest::newRow("Panel1") << "Panel1" << client << QRect(519, 364, 88, 72);
        QTest::newRow("LabeledHeight") << "LabeledHeight" << client << QRect(223, 411, 121, 21);
        QTest::newRow("LabeledWidth") << "LabeledWidth" << client << QRect(383, 411, 121, 21);
        QTest::newRow("Memo1") << "Memo1" << client << QRect(223, 315, 384, 30);
        QTest::newRow("PageControl1") << "PageControl1" << client << QRect(223, 207, 384, 94);
        // From here on the places are counted from the corner of a page and not of the window.
        QTest::newRow("FileNameLabel") << "FileNameLabel"
                                       << "TabSheet1" << QRect(91, 3, 273, 13);
        QTest::newRow("LabeledFileHeight") << "LabeledFileHeight"
                                           << "TabSheet1" << QRect(3, 42, 74, 21);
        QTest::newRow("LabeledNumber") << "LabeledNumber"
                                       << "TabSheet2" << QRect(11, 27, 70, 21);
        QTest::newRow("LabeledFileWidth") << "LabeledFileWidth"
                                          << "TabSheet2" << QRect(95, 27, 74, 21);
        QTest::newRow("LabeledFileSpaceLeft") << "LabeledFileSpaceLeft"
                                              << "TabSheet2" << QRect(183, 27, 74, 21);
        QTest::newRow("LabeledFileSpaceRight") << "LabeledFileSpaceRight"
                                               << "TabSheet2" << QRect(271, 27, 74, 21);
    }

    void controlsArePlaced() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        EditorFixture editor;
        QWidget* control = editor.Find(name.toLatin1().constData());
        // A row without a parent name means the window's central widget.
        QWidget* expectedParent = parent.isEmpty() ? editor.Window().centralWidget()
                                                   : editor.Find(parent.toLatin1().constData());
        // Compared before the geometry, which has a meaning only relative to the right parent.
        QCOMPARE(control->parentWidget(), expectedParent);
        QCOMPARE(control->geometry(), geometry);
    }

    void previewImageFillsItsBox() {
        EditorFixture editor;
        auto* box = editor.Find<QScrollArea>("ScrollBox1");
        QCOMPARE(box->widget(), editor.Find("Image1"));
        QCOMPARE(box->widget()->geometry(), QRect(0, 0, 213, 426));
        // The viewport starts at (2, 2) inside the frame and has the size of the picture, so
        // nothing needs scrolling at the default size.
        QCOMPARE(box->viewport()->geometry(), QRect(2, 2, 213, 426));
    }

    void selfSizingLabelsFitTheirTexts() {
        EditorFixture editor;
        auto* header = editor.Find<QLabel>("FileNameHDR");
        QCOMPARE(header->text(), QStringLiteral("Файл шрифта:"));
        // The corner is fixed but the size comes from the label's own hint, as it depends on the
        // font in use.
        QCOMPARE(header->geometry(), QRect(QPoint(3, 3), header->sizeHint()));
    }

    void labelsStandAboveTheirEdits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("LabeledEdit2") << "LabeledEdit2"
                                      << "Шрифт";
        QTest::newRow("LabeledEdit3") << "LabeledEdit3"
                                      << "Тестовый символ";
        QTest::newRow("LabeledHeight") << "LabeledHeight"
                                       << "Высота символа";
        QTest::newRow("LabeledWidth") << "LabeledWidth"
                                      << "Ширина символа";
        QTest::newRow("LabeledFileHeight") << "LabeledFileHeight"
                                           << "Высота шрифта";
        QTest::newRow("LabeledNumber") << "LabeledNumber"
                                       << "Номер символа";
        QTest::newRow("LabeledFileWidth") << "LabeledFileWidth"
                                          << "Ширина символа";
        QTest::newRow("LabeledFileSpaceLeft") << "LabeledFileSpaceLeft"
                                              << "Пикселей слева";
        QTest::newRow("LabeledFileSpaceRight") << "LabeledFileSpaceRight"
                                               << "Пикселей справа";
    }

    void labelsStandAboveTheirEdits() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        EditorFixture editor;
        auto* edit = editor.Find<ui::LabeledEdit>(name.toLatin1().constData());
        QLabel* label = edit->EditLabel();
        QCOMPARE(label->text(), caption);
        // The buddy link ties the label to its edit, so that a mnemonic in the label would move
        // the focus there.
        QCOMPARE(label->buddy(), edit);
        // Both have the same parent, so the coordinates below can be compared directly.
        QCOMPARE(label->parentWidget(), edit->parentWidget());
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->x(), edit->x());
        // Three pixels lie between label and edit: over an edit at y 371 a label 13 pixels high
        // starts at 355. The label's height may vary with the font, the gap may not.
        QCOMPARE(label->y() + label->height() + 3, edit->y());
        QVERIFY(!label->isHidden());
    }

    // Shares the table of names and captions, so a changed caption has to show both on the label
    // and in the accessible name.
    void editsAreAnnouncedByTheirLabels_data() { labelsStandAboveTheirEdits_data(); }

    void editsAreAnnouncedByTheirLabels() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        EditorFixture editor;
        // Qt keeps the interface in a cache of its own, so the test does not delete it.
        QAccessibleInterface* edit =
            QAccessible::queryAccessibleInterface(editor.Find(name.toLatin1().constData()));
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->text(QAccessible::Name), caption);
    }

    void clientAreaEndsWithTheStatusBar() {
        EditorFixture editor;
        const QWidget* client = editor.Window().centralWidget();
        auto* statusBar = editor.Find<ui::PanelStatusBar>("StatusBar");
        QCOMPARE(editor.Window().width(), 615);
        // The bar's place is counted from the window and includes the menu bar. Taking off the
        // client's y gives 450 whatever the menu's height; with the bar's 19 pixels that makes the
        // 469 below.
        QCOMPARE(statusBar->geometry().translated(0, -client->y()), QRect(0, 450, 615, 19));
        QCOMPARE(client->height() + statusBar->height(), 469);
        QVERIFY(statusBar->isSizeGripEnabled());
        const QList<ui::PathLabel*> panels = statusBar->findChildren<ui::PathLabel*>();
        QCOMPARE(panels.size(), 2);
        // A lower limit, as this panel widens when the mark needs more room in the bar's font; the
        // second has a fixed width.
        QVERIFY(panels[0]->width() >= 50);
        QCOMPARE(panels[1]->width(), 200);
    }

    // The mark shows whole in the bar's font, and a long name is shortened in the middle.
    void statusPanelsShowTheirTexts() {
        EditorFixture editor;
        auto* statusBar = editor.Find<ui::PanelStatusBar>("StatusBar");
        const QList<ui::PathLabel*> panels = statusBar->findChildren<ui::PathLabel*>();
        const QString mark = QStringLiteral("Изменено");
        statusBar->SetPanelText(0, mark);
        QCOMPARE(panels[0]->text(), mark);
        // The text must fit the panel as well as be equal, since a label cuts off what does not
        // fit.
        QVERIFY(panels[0]->fontMetrics().horizontalAdvance(mark) <=
                panels[0]->contentsRect().width());
        const QString longName = QStringLiteral("/home/user/fonts/") +
                                 QString(60, QLatin1Char('d')) + QStringLiteral("/my-font.fnt");
        // Sixty letters in the folder's name are more than 200 pixels can show.
        statusBar->SetPanelText(1, longName);
        // The bar gives back the whole name; only the text of the panel is shortened.
        QCOMPARE(statusBar->PanelText(1), longName);
        QVERIFY(panels[1]->text().startsWith(QStringLiteral("/home/")));
        // The file name survives whole, and the ellipsis takes the place of the folder before it.
        QVERIFY(panels[1]->text().endsWith(QStringLiteral("…/my-font.fnt")));
        QFont large = statusBar->font();
        large.setPixelSize(20);
        // The panels take over the bar's font, so the first one has to be measured anew for the
        // larger letters.
        statusBar->setFont(large);
        QVERIFY(panels[0]->fontMetrics().horizontalAdvance(mark) <=
                panels[0]->contentsRect().width());
        QCOMPARE(panels[0]->text(), mark);
    }

    void laterControlsAreDrawnAbove() {
        EditorFixture editor;
        const QWidget* fontField = editor.Find("LabeledEdit2");
        // right() is the last column inside, 343, so one less is 342, the first column of Button1.
        // The point therefore lies in both controls.
        const QPoint rightEdgeOfField(fontField->geometry().right() - 1,
                                      fontField->geometry().center().y());
        // childAt gives the topmost child at a point, so the button and not the field has to be
        // found.
        QCOMPARE(editor.Window().centralWidget()->childAt(rightEdgeOfField),
                 editor.Find("Button1"));
    }

    // Beyond its default size the window gives the room to the preview (right and down) and
    // to the grid (down); what stands under the grid moves with it, the pages' fields stay.
    void resizingGivesTheRoomToTheGridAndThePreview_data() {
        QTest::addColumn<QSize>("room");
        // Of 165 pixels the preview gets 55 and the grid 110.
        QTest::newRow("wider and taller") << QSize(165, 121);
        QTest::newRow("taller only") << QSize(0, 12);
        // Without more height the rows do not show whole, so the cells keep their default size
        // however wide the grid becomes.
        QTest::newRow("wider only") << QSize(300, 0);
        QTest::newRow("room for cells of twice the height") << QSize(400, 260);
        // Below the minimum the window keeps its default size, and the places stay as they were.
        QTest::newRow("smaller than the default") << QSize(-215, -169);
    }

    void resizingGivesTheRoomToTheGridAndThePreview() {
        QFETCH(QSize, room);
        EditorFixture editor;
        // Glyphs of 400 by 40 pixels are wider than the preview in each row of the table, whose
        // widest is 213 + 133 = 346, so the width of the box decides what is shown.
        FontBytes bytes({40, 400, 0, 0, 0});
        // 223 glyphs in 16 columns make 14 rows, with the last cell left over.
        for (int n = 1; n <= 223; ++n) {
            bytes.Glyph(PatternGlyph(n, 400, 200, 40));
        }
        editor.Open(editor.WriteFont("wide.fnt", bytes.bytes()));
        const QSize standard = editor.Window().size();
        // The default size is also the smallest one, which the last row of the table relies on.
        QCOMPARE(editor.Window().minimumSize(), standard);
        // Taken after the font is opened, so that the only difference between the two sets is the
        // resizing.
        const std::map<QString, QRect> before = PlacesOfControls(editor.Window());
        editor.Window().resize(standard + room);
        // Takes the larger value for width and height each, so a request below the minimum expects
        // the default.
        const QSize grown = standard.expandedTo(standard + room);
        // The new size may arrive through the event loop, so the comparison is repeated until it
        // holds.
        QTRY_COMPARE(editor.Window().size(), grown);
        const QSize extra = grown - standard;

        const std::map<QString, QRect> after = PlacesOfControls(editor.Window());
        // The preview takes a third of the new width, the grid the rest.
        const int previewDx = extra.width() / 3;
        // What is left over by the division goes to the grid: 400 pixels give 133 and 267, which
        // add up again.
        const int gridDx = extra.width() - previewDx;
        for (const auto& [name, place] : before) {
            // What matches no case below is expected unmoved. This covers the fields on the pages,
            // whose places are relative to their page.
            QRect expected = place;
            if (name == QStringLiteral("ScrollBox1") || name == QStringLiteral("Image1")) {
                // The picture grows by the same amount as the box around it, so the frame stays 2
                // pixels wide.
                expected.setSize(place.size() + QSize(previewDx, extra.height()));
            } else if (name == QStringLiteral("StringGrid1")) {
                // The left edge moves by the preview's share and the right one by the whole new
                // width: previewDx + gridDx.
                expected = QRect(place.topLeft() + QPoint(previewDx, 0),
                                 place.size() + QSize(gridDx, extra.height()));
            } else if (editor.Find(qPrintable(name))->parentWidget() ==
                       editor.Window().centralWidget()) {
                // The rest of the controls directly in the client area move without growing: right
                // with the preview's edge and down with the grid's.
                expected.translate(previewDx, extra.height());
            }
            // at() throws if a control is no longer there, so a vanished one is not passed over.
            QCOMPARE(after.at(name), expected);
        }
        const QWidget* statusBar = editor.Find("StatusBar");
        // bottom() is the last row inside the rectangle, hence one less than the height.
        QCOMPARE(statusBar->geometry().bottom(), editor.Window().height() - 1);
        QCOMPARE(statusBar->width(), grown.width());

        // The 14 rows of the grid show whole once it has 4 more pixels; from then on its cells
        // share out the room, and their pictures with them.
        const auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        const bool allRows = extra.height() >= 4;
        // The scroll bars follow the cells' sizes from the event loop.
        QTRY_COMPARE(grid->rowViewportPosition(13) + grid->rowHeight(13) <=
                         grid->viewport()->height(),
                     allRows);
        // The size the viewport would have without scroll bars, so the expected cells do not
        // depend on whether a bar is shown at the moment.
        const QSize viewportRoom = grid->maximumViewportSize();
        // With the rows whole, the room is divided by 16 columns and 14 rows and rounded down, but
        // a column is at least 22 wide. For instance 490 by 310 gives cells of 30 by 22. Otherwise
        // the cells are 22 by 14 and the grid scrolls.
        const QSize cell =
            allRows ? QSize(std::max(22, viewportRoom.width() / 16), viewportRoom.height() / 14)
                    : QSize(22, 14);
        // The last column and the last row are looked at, as a remainder given to the end would
        // show there.
        QCOMPARE(QSize(grid->columnWidth(15), grid->rowHeight(13)), cell);
        const QImage cellPicture = grid->CellPicture(0, 0);
        // One pixel of the cell stays free each way.
        QVERIFY(cellPicture.width() <= cell.width() - 1 &&
                cellPicture.height() <= cell.height() - 1);
        if (allRows && cell.height() > 40) {
            QCOMPARE(cellPicture.height(), 40);
        }
        // The preview shows as much of the 400-pixel glyph as its box now holds.
        const QImage picture = editor.Find<ui::PreviewImage>("Image1")->Picture();
        // The width is cut to the box, as with 213 + 55 = 268 in the first row, while all 40
        // pixels of height fit.
        QCOMPARE(picture.size(), QSize(std::min(400, 213 + previewDx), 40));
    }

    void cannotBeMaximised() {
        EditorFixture editor;
        const Qt::WindowFlags flags = editor.Window().windowFlags();
        // The window can still be resized, but only the other hints are set for its title bar.
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    }

    void isCentredOnTheScreen() {
        EditorFixture editor;
        // Within a frame's width: the frame is not known before the window is first shown.
        constexpr int FrameWidth = 4;
        // The frame counts as part of the window, and bars of the desktop are no part of the
        // available area.
        const QPoint offset = editor.Window().frameGeometry().center() -
                              editor.Window().screen()->availableGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= FrameWidth && qAbs(offset.y()) <= FrameWidth,
                 qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
    }

    void menuBarShowsTheFileAndEditMenus() {
        EditorFixture editor;
        QStringList shown;
        // actions() includes hidden menus, so they are left out by their visibility.
        for (QAction* action : editor.Window().menuBar()->actions()) {
            if (action->isVisible()) {
                shown << action->text();
            }
        }
        QCOMPARE(shown, QStringList({QStringLiteral("&Файл"), QStringLiteral("&Правка")}));
        auto* help = editor.Find<QMenu>("Help1");
        QCOMPARE(help->title(), QStringLiteral("&Help"));
        // The Help menu is there with all its actions, separators counted, while its own entry in
        // the bar is hidden.
        QCOMPARE(help->actions().size(), 9);
        QVERIFY(!help->menuAction()->isVisible());
    }

    void fileMenuShowsItsEntries() {
        EditorFixture editor;
        auto* file = editor.Find<QMenu>("File1");
        // popup returns at once, where exec would wait for a choice and hold up the test.
        file->popup(editor.Window().geometry().topLeft());
        // The entries have a geometry once the menu is shown, and ShownEntries relies on it.
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QCOMPARE(ShownEntries(*file),
                 QStringList({QStringLiteral("&Создать..."), QStringLiteral("&Открыть..."),
                              QStringLiteral("&Импорт..."), QStringLiteral("&Сохранить"),
                              QStringLiteral("Сохранить &как..."), QStringLiteral("&Экспорт..."),
                              QStringLiteral("Последние файлы"), QStringLiteral("-"),
                              QStringLiteral("В&ыход")}));
        // These two are kept as actions but not drawn, so the list above does not have them.
        for (const char* hidden : {"Print1", "PrintSetup1"}) {
            QVERIFY2(!editor.Find<QAction>(hidden)->isVisible(), hidden);
        }
        // Keyed by the action's object name. An action that is not listed is expected to have no
        // shortcut, so one added to the menu fails until it is entered here.
        const std::map<QString, QKeySequence> shortcuts = {
            {"New1", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"Open1", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"Save1", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"SaveAs1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"Exit1", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
        for (const QAction* action : file->actions()) {
            const auto shortcut = shortcuts.find(action->objectName());
            QCOMPARE(action->shortcut(),
                     shortcut == shortcuts.end() ? QKeySequence() : shortcut->second);
        }
        // An open popup takes the input of the application, so it is closed before the editor
        // goes.
        file->close();
    }

    void tabFollowsTheFocusOrder_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("order");
        // The controls outside the pages come first on either page; the fields of the page shown
        // follow the page control.
        const QStringList common = {"StringGrid1",   "LabeledEdit2", "Button1",     "LabeledEdit3",
                                    "LabeledHeight", "LabeledWidth", "PageControl1"};
        QTest::newRow("font page") << "TabSheet1" << common + QStringList{"LabeledFileHeight"};
        QTest::newRow("symbol page")
            << "TabSheet2"
            << common + QStringList{"LabeledNumber", "LabeledFileWidth", "LabeledFileSpaceLeft",
                                    "LabeledFileSpaceRight"};
    }

    void tabFollowsTheFocusOrder() {
        QFETCH(QString, page);
        QFETCH(QStringList, order);
        EditorFixture editor;
        QVERIFY(QTest::qWaitForWindowActive(&editor.Window()));
        // Fields of a hidden page take no focus, so the page is brought up before the walk begins.
        editor.Find<QTabWidget>("PageControl1")
            ->setCurrentWidget(editor.Find(page.toLatin1().constData()));
        editor.Find("StringGrid1")->setFocus();
        QStringList visited;
        // Runs one step more than there are controls, so the return to the grid is seen: the font
        // page has 8 controls and is read 9 times.
        for (qsizetype step = 0; step <= order.size(); ++step) {
            // Read before the key is sent, so the first entry is the grid where the walk starts.
            visited << FocusedControl();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, order + QStringList{"StringGrid1"});
    }

    void textControlsExposeTheirTexts() {
        EditorFixture editor;
        // Two hundred letters are too many for either label, so the text on screen is shortened
        // while the accessible name has to be whole.
        const QString longName = editor.PathIn(std::string(200, 'n') + ".fnt");
        editor.Find<ui::PathLabel>("FileNameLabel")->SetPath(longName);
        editor.Find<ui::PanelStatusBar>("StatusBar")->SetPanelText(1, longName);
        QCOMPARE(QAccessible::queryAccessibleInterface(editor.Find("FileNameLabel"))
                     ->text(QAccessible::Name),
                 longName);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(editor.Find("Panel1"))->text(QAccessible::Name),
            QStringLiteral("Копировать"));
        // The panels are children of the bar's interface. The test asks for the name among all of
        // them, since their order is not what it checks.
        QAccessibleInterface* statusBar =
            QAccessible::queryAccessibleInterface(editor.Find("StatusBar"));
        QStringList panelTexts;
        for (int i = 0; i < statusBar->childCount(); ++i) {
            panelTexts << statusBar->child(i)->text(QAccessible::Name);
        }
        QVERIFY2(panelTexts.contains(longName), qPrintable(panelTexts.join(QLatin1Char('|'))));
    }

    void closingReleasesTheFont_data() {
        QTest::addColumn<bool>("fontLoaded");
        QTest::addColumn<bool>("byMenu");
        // The four rows cross both ways of closing with and without a font.
        QTest::newRow("no font, close box") << false << false;
        QTest::newRow("no font, File Exit") << false << true;
        QTest::newRow("font, close box") << true << false;
        QTest::newRow("font, File Exit") << true << true;
    }

    void closingReleasesTheFont() {
        QFETCH(bool, fontLoaded);
        QFETCH(bool, byMenu);
        EditorFixture editor;
        if (fontLoaded) {
            editor.Open(editor.WriteFont("three.fnt", PatternFont(3, 4)));
            QCOMPARE(editor.Window().Document().GlyphCount(), 3);
        }
        if (byMenu) {
            editor.Trigger("Exit1");
        } else {
            // close() is true only if the window agreed to close; an unchanged font gives no
            // reason to ask.
            QVERIFY(editor.Window().close());
        }
        QVERIFY(!editor.Window().isVisible());
        // The fixture still holds the window object after closing, so its document can be asked
        // and is found empty.
        QCOMPARE(editor.Window().Document().GlyphCount(), 0);
        QVERIFY(editor.messages.shown.empty());
        // Nothing but the font is touched.
        QCOMPARE(editor.Find<ui::SymbolGrid>("StringGrid1")->Cells(2, 0),
                 fontLoaded ? QStringLiteral("3") : QString());
    }
};

ZARNIK_EDITOR_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
