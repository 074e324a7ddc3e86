// The form description of TForm1: every control with its place, size, texts and settings.
// Geometry is in pixels at 96 dots per inch, relative to the client area of the parent.

#include "CopyPanel.hpp"
#include "FontModel.hpp"
#include "FontPropertiesDialog.hpp"
#include "GlyphCharacters.hpp"
#include "GlyphEditor.hpp"
#include "GlyphToolTip.hpp"
#include "LabeledEdit.hpp"
#include "MemoStructureLog.hpp"
#include "NewFontDialog.hpp"
#include "PanelStatusBar.hpp"
#include "PathLabel.hpp"
#include "PreviewImage.hpp"
#include "RecoveryScheduler.hpp"
#include "SampleTextWindow.hpp"
#include "SymbolGrid.hpp"
#include "TForm1.hpp"
#include "TestSymbolLabel.hpp"
#include "TestSymbolValidator.hpp"

#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

#include <algorithm>

namespace zarnik::ui {

namespace {

// Builds the main window in code and ties it to the font model. CreateControls makes the widgets
// and dialogs, CreateMenu the actions, and WireEvents connects both to their handlers, so it needs
// the other two done first, and recovery_ set up. CreateMenu in turn needs GlyphEditor1, which
// shares the undo and redo actions. No layout manager arranges the client area: PlaceControls sets
// the design size as the minimum, and resizeEvent hands whatever exceeds it to
// PlaceControlsInRoom.
constexpr int ClientWidth = 615;
// Includes the status bar but not the menu bar, whose height PlaceControls adds: 469 - 19 leaves
// 450 pixels for the central widget.
constexpr int ClientHeight = 469;
constexpr int StatusBarHeight = 19;
constexpr int CellWidth = 22;
constexpr int CellHeight = 14;
// The inside of ScrollBox1 (217 x 430) within its 2-pixel border.
constexpr QSize PreviewArea{213, 426};

// Fonts of the design are 8 points at 96 dpi, that is 11 pixels high.
QFont DesignFont(const QString& family) {
    QFont font(family);
    // A size in pixels, unlike one in points, does not grow with the screen's dpi, so the texts
    // keep fitting the fixed geometry.
    font.setPixelSize(11);
    return font;
}

// Hands back the same pointer with its own type, so that a control is created, named and stored in
// one expression.
template <typename Object> Object* Named(Object* object, const char* name) {
    object->setObjectName(QLatin1String(name));
    return object;
}

} // namespace

void TForm1::CreateControls() {
    setWindowTitle(QStringLiteral("Zarnik Font Editor"));
    // CustomizeWindowHint drops the default title bar hints, so the buttons wanted are listed one
    // by one; maximizing is not among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(DesignFont(QStringLiteral("Tahoma")));
    // TestLabel starts with this same font below; the two should be changed together.
    fontDialogFont_ = DesignFont(QStringLiteral("Arial"));

    // Panel 0 takes the modification mark from UndoStackCleanChanged, panel 1 the path from
    // ShowFileName.
    StatusBar =
        Named(new PanelStatusBar({{50, QStringLiteral("Изменено")}, {200, QString()}}, this),
              "StatusBar");
    // Without a font of its own the status bar would inherit the Tahoma set on the window above.
    StatusBar->setFont(QApplication::font(StatusBar));
    StatusBar->setFixedHeight(StatusBarHeight);
    setStatusBar(StatusBar);
    auto* client = new QWidget(this);
    setCentralWidget(client);

    ScrollBox1 = Named(new QScrollArea(client), "ScrollBox1");
    ScrollBox1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Nothing is left to scroll to: PlaceControlsInRoom tells the image the size of the visible
    // part whenever the box changes.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    QPalette blueGround = ScrollBox1->palette();
    blueGround.setColor(QPalette::Window, QColor(0, 0, 255));
    ScrollBox1->viewport()->setPalette(blueGround);
    ScrollBox1->viewport()->setBackgroundRole(QPalette::Window);
    // A viewport paints its palette's background role only when it fills itself, so the blue needs
    // this as well as the two calls above.
    ScrollBox1->viewport()->setAutoFillBackground(true);
    Image1 = Named(new PreviewImage(PreviewArea, ScrollBox1), "Image1");
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setWidget(Image1);
    // Has to come after setWidget, which switches the filling on; a filled image would hide the
    // blue ground of the viewport.
    Image1->setAutoFillBackground(false);

    StringGrid1 = Named(new SymbolGrid(CellWidth, CellHeight, client), "StringGrid1");

    LabeledEdit2 = Named(new LabeledEdit(QStringLiteral("Шрифт"), client), "LabeledEdit2");
    LabeledEdit2->setReadOnly(true);
    Button1 = Named(new QPushButton(QStringLiteral(". . ."), client), "Button1");
    LabeledEdit3 =
        Named(new LabeledEdit(QStringLiteral("Тестовый символ"), client), "LabeledEdit3");
    // A line edit does not take ownership of its validator; the parent given here deletes it.
    LabeledEdit3->setValidator(new TestSymbolValidator(LabeledEdit3));

    Panel1 = Named(new CopyPanel(QStringLiteral("Копировать"), client), "Panel1");
    // As a child of Panel1 it moves along with the panel, so PlaceControlsInRoom does not mention
    // it.
    TestLabel = Named(new TestSymbolLabel(Panel1), "TestLabel");
    TestLabel->SetTestFont(DesignFont(QStringLiteral("Arial")));

    LabeledHeight =
        Named(new LabeledEdit(QStringLiteral("Высота символа"), client), "LabeledHeight");
    LabeledWidth = Named(new LabeledEdit(QStringLiteral("Ширина символа"), client), "LabeledWidth");

    // Hidden, yet required: the structure log is built on it, and both ReplaceDocument and
    // SaveDocument use that log.
    Memo1 = Named(new QPlainTextEdit(client), "Memo1");
    Memo1->setVisible(false);
    structureLog_ = std::make_unique<MemoStructureLog>(*Memo1);

    // model_ is dereferenced here and for SampleTextWindow1, so it must be set before
    // CreateControls runs.
    GlyphEditor1 = Named(new GlyphEditor(*model_, this), "GlyphEditor1");
    FontPropertiesDialog1 = Named(new FontPropertiesDialog(this), "FontPropertiesDialog1");
    SampleTextWindow1 = Named(new SampleTextWindow(*model_, this), "SampleTextWindow1");
    NewFontDialog1 = Named(new NewFontDialog(fonts_, this), "NewFontDialog1");
    // A second instance of the new font dialog, which Fill1Click puts into fill mode. Being
    // separate, it can have its own accepted handler, FillFromFont, while NewFontDialog1 leads to
    // CreateNewFont.
    FillDialog1 = Named(new NewFontDialog(fonts_, this), "FillDialog1");

    PageControl1 = Named(new QTabWidget(client), "PageControl1");
    TabSheet1 = Named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = Named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("Шрифт"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Символ"));
    PageControl1->setCurrentWidget(TabSheet1);

    FileNameHDR = Named(new QLabel(QStringLiteral("Файл шрифта:"), TabSheet1), "FileNameHDR");
    FileNameLabel = Named(new PathLabel(QStringLiteral("пусто"), TabSheet1), "FileNameLabel");
    LabeledFileHeight =
        Named(new LabeledEdit(QStringLiteral("Высота шрифта"), TabSheet1), "LabeledFileHeight");
    LabeledFileHeight->setReadOnly(true);

    LabeledNumber =
        Named(new LabeledEdit(QStringLiteral("Номер символа"), TabSheet2), "LabeledNumber");
    LabeledFileWidth =
        Named(new LabeledEdit(QStringLiteral("Ширина символа"), TabSheet2), "LabeledFileWidth");
    LabeledFileSpaceLeft =
        Named(new LabeledEdit(QStringLiteral("Пикселей слева"), TabSheet2), "LabeledFileSpaceLeft");
    LabeledFileSpaceRight = Named(new LabeledEdit(QStringLiteral("Пикселей справа"), TabSheet2),
                                  "LabeledFileSpaceRight");
    CharacterLabel = Named(new QLabel(TabSheet2), "CharacterLabel");
    // The label has no caption beside it, so assistive tools get its meaning from this name.
    CharacterLabel->setAccessibleName(QStringLiteral("Символ шрифта"));
    CharacterLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (LabeledEdit* field :
         {LabeledNumber, LabeledFileWidth, LabeledFileSpaceLeft, LabeledFileSpaceRight}) {
        field->setReadOnly(true);
    }
}

void TForm1::CreateMenu() {
    File1 = Named(menuBar()->addMenu(QStringLiteral("&Файл")), "File1");
    // The two print items between N2 and N1 are hidden, which would leave two separators in a row;
    // collapsing draws them as one.
    File1->setSeparatorsCollapsible(true);
    New1 = Named(File1->addAction(QStringLiteral("&Создать...")), "New1");
    New1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Open1 = Named(File1->addAction(QStringLiteral("&Открыть...")), "Open1");
    SaveAs1 = Named(File1->addAction(QStringLiteral("Сохранить &как...")), "SaveAs1");
    Named(File1->addSeparator(), "N2");
    Named(File1->addAction(QStringLiteral("&Print...")), "Print1")->setVisible(false);
    Named(File1->addAction(QStringLiteral("P&rint Setup...")), "PrintSetup1")->setVisible(false);
    Named(File1->addSeparator(), "N1");
    Exit1 = Named(File1->addAction(QStringLiteral("В&ыход")), "Exit1");
    // Needs SaveAs1 and the separator after it in place: Save1 is inserted before SaveAs1, and the
    // recent files go before the action that follows it. It also connects Save1, which WireEvents
    // therefore leaves out.
    AddFileMenuCommands();

    Edit1 = Named(menuBar()->addMenu(QStringLiteral("&Правка")), "Edit1");
    Undo1 = Named(Edit1->addAction(QStringLiteral("Отменить")), "Undo1");
    Undo1->setShortcut(QKeySequence::Undo);
    Redo1 = Named(Edit1->addAction(QStringLiteral("Повторить")), "Redo1");
    // Both customary redo keys are spelled out, so they work whatever the platform's standard
    // binding is.
    Redo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Edit1->addSeparator();
    EditGlyph1 = Named(Edit1->addAction(QStringLiteral("&Редактировать символ...")), "EditGlyph1");
    EditGlyph1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    FontProperties1 =
        Named(Edit1->addAction(QStringLiteral("Свойства шрифта...")), "FontProperties1");
    Fill1 = Named(Edit1->addAction(QStringLiteral("Заполнить из шрифта...")), "Fill1");
    SampleText1 = Named(Edit1->addAction(QStringLiteral("Образец текста...")), "SampleText1");
    AddGlyphSetCommands();
    // The glyph editor window takes the same shortcuts for undo and redo.
    GlyphEditor1->addAction(Undo1);
    GlyphEditor1->addAction(Redo1);

    QMenu* help = Named(menuBar()->addMenu(QStringLiteral("&Help")), "Help1");
    const std::pair<const char*, const char*> helpItems[] = {
        {"Contents1", "&Contents"}, {"Index1", "&Index"},
        {"Commands1", "Co&mmands"}, {"Procedures1", "&Procedures"},
        {"Keyboard1", "&Keyboard"}, {"SearchforHelpOn1", "&Search for Help On..."},
        {"utorial1", "&Tutorial"},  {"HowtoUseHelp1", "&How to Use Help"},
        {"About1", "&About..."}};
    for (const auto& [name, caption] : helpItems) {
        Named(help->addAction(QString::fromLatin1(caption)), name);
    }
    // A menu in the menu bar is shown or hidden through its action, so this one call takes the
    // whole Help menu away while its items still exist.
    help->menuAction()->setVisible(false);
}

void TForm1::PlaceControls() {
    // No extra room gives the design layout. The controls on the tab pages are placed below, once,
    // because their coordinates are relative to a page and do not depend on the window's size.
    PlaceControlsInRoom(QSize(0, 0));
    FileNameHDR->move(3, 3);
    FileNameHDR->adjustSize();
    FileNameLabel->setGeometry(91, 3, 273, 13);
    LabeledFileHeight->Place(3, 42, 74, 21);
    LabeledNumber->Place(11, 27, 70, 21);
    LabeledFileWidth->Place(95, 27, 74, 21);
    LabeledFileSpaceLeft->Place(183, 27, 74, 21);
    LabeledFileSpaceRight->Place(271, 27, 74, 21);
    CharacterLabel->setGeometry(11, 52, 334, 16);

    // The size of a main window covers its menu bar, so the bar's height, which varies with style
    // and font, is added to the design height.
    resize(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);
    // Besides stopping the window from shrinking below the design, this is the base from which
    // resizeEvent measures the extra room.
    setMinimumSize(size());
    // rect().center() is the window's middle in its own coordinates, so the subtraction gives the
    // top left corner that centres it in the area free of taskbars.
    move(screen()->availableGeometry().center() - rect().center());
}

// The grid takes two thirds of the width the window gains, so that its cells grow, and the
// preview the rest; both grow down, so that the grid's 14 rows show once there is room, and the
// controls beneath the grid move down and right with its left edge.
void TForm1::PlaceControlsInRoom(QSize extra) {
    const int dy = std::max(extra.height(), 0);
    const int previewDx = std::max(extra.width(), 0) / 3;
    // Taking the remainder rather than computing two thirds loses no pixel: 100 extra give the
    // preview 33 and the grid 67, and the grid's right edge moves from 608 to 708, exactly 100.
    const int gridDx = std::max(extra.width(), 0) - previewDx;
    ScrollBox1->setGeometry(0, 2, 217 + previewDx, 430 + dy);
    // Grows by the same amounts as the box, which keeps the 2-pixel border on each side: with 33
    // extra the box is 250 wide and the image 246.
    Image1->SetVisiblePart(PreviewArea + QSize(previewDx, dy));
    StringGrid1->setGeometry(222 + previewDx, 8, 386 + gridDx, 193 + dy);
    // The controls beneath keep their size and shift by the preview's gain alone, staying aligned
    // with the grid's left edge: for 33 extra, from 223 to 256.
    const int dx = previewDx;
    LabeledEdit2->Place(223 + dx, 371 + dy, 121, 21);
    Button1->setGeometry(342 + dx, 371 + dy, 25, 22);
    LabeledEdit3->Place(383 + dx, 371 + dy, 121, 21);
    Panel1->setGeometry(519 + dx, 364 + dy, 88, 72);
    LabeledHeight->Place(223 + dx, 411 + dy, 121, 21);
    LabeledWidth->Place(383 + dx, 411 + dy, 121, 21);
    Memo1->setGeometry(223 + dx, 315 + dy, 384, 30);
    PageControl1->setGeometry(223 + dx, 207 + dy, 384, 94);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Until PlaceControls has set the minimum there is no base to subtract, and the whole window
    // would count as extra room.
    if (minimumSize().isEmpty()) {
        return;
    }
    PlaceControlsInRoom(size() - minimumSize());
    // The visible part has just changed, so the preview is drawn anew. The index is checked
    // because the font may no longer hold that glyph.
    if (shownGlyph_ && Document().HoldsGlyph(*shownGlyph_)) {
        ShowGlyph(*shownGlyph_);
    }
}

void TForm1::SetFocusOrder() {
    QWidget* const order[] = {StringGrid1,      LabeledEdit2,         Button1,
                              LabeledEdit3,     LabeledHeight,        LabeledWidth,
                              PageControl1,     LabeledFileHeight,    LabeledNumber,
                              LabeledFileWidth, LabeledFileSpaceLeft, LabeledFileSpaceRight};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // Each call links one pair, so the loop starts at 1 and twelve controls make eleven links;
        // a control added to the array needs nothing more.
        setTabOrder(order[i - 1], order[i]);
    }
    StringGrid1->setFocus();
}

void TForm1::WireEvents() {
    connect(StringGrid1, &SymbolGrid::SelectCell, this, &TForm1::StringGrid1SelectCell);
    // The source is a callback that reads the model when asked, so tips follow edits and a
    // replaced font without being refreshed. A cell without a glyph yields an empty text.
    StringGrid1->SetToolTipSource([this](int column, int row) {
        const std::optional<int> index = GlyphIndexOfCell(column, row);
        return index ? GlyphToolTip(model_->Document(), *index,
                                    GlyphCharacterText(model_->CharacterMap(), *index))
                     : QString();
    });
    connect(New1, &QAction::triggered, this, &TForm1::New1Click);
    // The dialogs are shown with open(), which does not wait for an answer, so the work that
    // follows hangs on accepted; a cancelled dialog leads to none of it.
    connect(NewFontDialog1, &QDialog::accepted, this, &TForm1::CreateNewFont);
    connect(Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(SaveAs1, &QAction::triggered, this, &TForm1::SaveAs1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    for (LabeledEdit* field : {LabeledEdit3, LabeledHeight, LabeledWidth}) {
        connect(field, &QLineEdit::textChanged, this, &TForm1::LabeledEdit3Change);
    }
    connect(Panel1, &CopyPanel::DoubleClicked, this, &TForm1::Panel1DblClick);

    connect(Undo1, &QAction::triggered, this, &TForm1::Undo1Click);
    connect(Redo1, &QAction::triggered, this, &TForm1::Redo1Click);
    connect(EditGlyph1, &QAction::triggered, this, &TForm1::EditGlyph1Click);
    connect(FontProperties1, &QAction::triggered, this, &TForm1::FontProperties1Click);
    connect(FontPropertiesDialog1, &QDialog::accepted, this, &TForm1::ApplyFontProperties);
    connect(SampleText1, &QAction::triggered, this, &TForm1::SampleText1Click);
    connect(Fill1, &QAction::triggered, this, &TForm1::Fill1Click);
    connect(FillDialog1, &QDialog::accepted, this, &TForm1::FillFromFont);
    connect(StringGrid1, &SymbolGrid::CellEntered, this, &TForm1::StringGrid1CellEntered);
    // Cells change size as the window grows, and the pictures have to be made again for every
    // slot; the range is inclusive, hence the - 1.
    connect(StringGrid1, &SymbolGrid::CellSizeChanged, this,
            [this] { ShowGlyphPictures(0, GlyphTableSlots - 1); });
    connect(Image1, &PreviewImage::DoubleClicked, this, &TForm1::EditGlyph1Click);
    connect(model_, &FontModel::glyphsChanged, this, &TForm1::DocumentGlyphChanged);
    connect(model_, &FontModel::headerChanged, this, &TForm1::DocumentFontChanged);
    connect(model_, &FontModel::glyphCountChanged, this, &TForm1::DocumentGlyphCountChanged);
    // recovery_ must exist by now: connecting to a null receiver fails, and the scheduler would
    // not hear that another document begins. ReplaceDocument deals with unsaved changes before it
    // calls Replace.
    connect(model_, &FontModel::aboutToBeReplaced, recovery_.get(),
            &RecoveryScheduler::StartNewDocument);
    connect(model_, &FontModel::replaced, this, &TForm1::DocumentReplaced);
    connect(model_, &FontModel::fileNameChanged, this, &TForm1::ShowFileName);
    // The model reports modified while the handler expects clean, so the flag is turned round:
    // modified true arrives as clean false and shows the mark.
    connect(model_, &FontModel::modifiedChanged, this,
            [this](bool modified) { UndoStackCleanChanged(!modified); });
    connect(model_, &FontModel::historyChanged, this, &TForm1::UndoStackIndexChanged);
    connect(model_, &FontModel::refused, this, &TForm1::ShowRefusal);
    connect(model_, &FontModel::mapChanged, this, &TForm1::DocumentMapChanged);
    // The connections react to later changes, so the menu is brought into line with the model's
    // present state once by hand.
    UpdateEditActions();
    connect(TestLabel, &TestSymbolLabel::DoubleClicked, this, &TForm1::TestLabelDblClick);
}

} // namespace zarnik::ui
