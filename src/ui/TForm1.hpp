#pragma once

// TForm1, the editor's one window, and the owner of all its run-time state.
//
// How the pieces fit:
// - TForm1Form.cpp is the form description: it creates every control, places it, builds the
//   menu, sets the focus order and wires the events to the handlers.
// - TForm1.cpp holds start-up and shut-down, the symbol browser (the grid numbered after the
//   document, DrawSym showing a cell's glyph in the fields) and the preview operations.
// - TForm1FileCommands.cpp holds the File menu's commands, the file named on the command line or
//   dropped on the window, and the recovery copies that keep unsaved changes (RecoveryScheduler
//   writes them, RecoveryStore holds them, RecentFiles lists the fonts last used).
// - TForm1EditCommands.cpp holds the Edit menu: undo and redo, the glyph editor window and the
//   font's properties, and how the window follows every change of the document: the model's
//   signals, each handled once here, for the grid, its pictures, the fields and the preview.
// - TForm1GlyphSetCommands.cpp holds the glyph set: the grid's selection and the Edit menu's
//   commands that copy, cut, paste, insert, add, delete and move glyphs (GlyphClipboard puts
//   them on the clipboard and takes them off it), and the trimming of blank rows.
// - TForm1FormatCommands.cpp holds the File menu's import and export of fonts of other formats
//   (ImportDialog, ExportDialog, the words of FormatMessages).
// - TForm1TestSymbolPanel.cpp holds the test symbol panel: the font choice, the measures and the
//   copy command that turns the test symbol into the current glyph.
// The controls with behaviour of their own are classes of their own: SymbolGrid announces every
// move of its current cell, PreviewImage paints a glyph 1:1, PathLabel shortens the file name,
// PanelStatusBar holds the status panels, MemoStructureLog keeps the structure log in Memo1,
// TestSymbolLabel shows the test symbol exactly as the capture reads it, and CopyPanel reports
// its double-click. The FontModel holds the document, its undo stack, its file name and its
// clean state: every change of the document goes through it, one step on the undo stack each,
// and every view follows its signals; GlyphEditor is the glyph editor window. Dialogs and message
// boxes come in from outside (FileDialogs, FontChooser, MessageSink), so that tests can answer
// them.

#include "CharacterMap.hpp"
#include "FileDialogs.hpp"
#include "FontChooser.hpp"
#include "FontDocument.hpp"
#include "GlyphCopy.hpp"
#include "MessageSink.hpp"

#include <QMainWindow>
#include <QUndoStack>

#include <vector>

#include <memory>
#include <optional>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace zarnik::ui {

class CopyPanel;
class FontModel;
class ExportDialog;
class FontPropertiesDialog;
class ImportDialog;
class GlyphEditor;
class LabeledEdit;
class NewFontDialog;
struct NewFont;
class MemoStructureLog;
class PanelStatusBar;
class PathLabel;
class PreviewImage;
class Questions;
class RecentFiles;
class RecoveryScheduler;
class SampleTextWindow;
class SymbolGrid;
class TestSymbolLabel;

class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    TForm1(FileDialogs& dialogs, FontChooser& fonts, MessageSink& messages);
    ~TForm1() override;

    // The cell of the glyph shown last.
    int SelectedCol() const { return selectedCol_; }
    int SelectedRow() const { return selectedRow_; }
    const FontDocument& Document() const;
    const QUndoStack& UndoStack() const;
    const FontModel& Model() const { return *model_; }

    // Opens fileName as File > Open does; a file that is missing is told like one that cannot
    // be read.
    void OpenFontFile(const QString& fileName);
    // Offers each recovery copy of unsaved changes left by an earlier run, newest first; only the
    // copy of onlyCopyOf when it is given, the font named on the command line.
    void OfferRecoveryCopies(Questions& questions, const QString& onlyCopyOf = {});
    // Writes the recovery copy at once when the document has unsaved changes. When it cannot be
    // written, and the program is not ending on a signal, says so and offers Save As: before the
    // program ends and before another font replaces this one.
    void KeepUnsavedChanges();
    const RecoveryScheduler& Recovery() const { return *recovery_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The form description.
    void CreateControls();
    void CreateMenu();
    void PlaceControls();
    // The grid and the preview take the room the window has beyond its default size.
    void PlaceControlsInRoom(QSize extra);
    void SetFocusOrder();
    void WireEvents();

    void FormCreate();
    void FormClose();
    void ShowFontDescription();

    void StringGrid1SelectCell(int ACol, int ARow);
    void StringGrid1CellEntered(int ACol, int ARow);
    void DrawSym(int column, int row);
    void ClearSymbolGrid();
    void NumberSymbolGrid();
    // The pictures of the cells of glyphs first to last (blank cells have none).
    void ShowGlyphPictures(int first, int last);

    void ClearPreview();
    void ShowGlyph(int index);
    void PaintGlyph(int index);

    void New1Click();
    void CreateNewFont();
    // Draws the dialog's font, showing a progress dialog that can stop it when it takes a while.
    std::optional<NewFont> DrawFont(const NewFontDialog& dialog);
    void Open1Click();
    void SaveAs1Click();
    void Exit1Click();
    void ShowFileName(const QString& fileName);
    void Save1Click();
    void AddFileMenuCommands();
    void ShowRecentFiles();
    // Reads fileName into the document, which is then named documentName.
    bool LoadDocument(const QString& fileName, const QString& documentName,
                      NamedLinks links = NamedLinks::Follow);
    // The one way another font comes in: opened, made, imported or restored, with its map.
    void ReplaceDocument(FontDocument document, const QString& documentName,
                         const std::vector<std::string>& logLines, charmap::CharacterMap map);
    // The map remembered for the font file, else cp1251.
    charmap::CharacterMap RememberedMap(const QString& fileName) const;
    // Fonts of other formats (TForm1FormatCommands.cpp).
    void AddFormatCommands();
    void Import1Click();
    void ImportChosenFont();
    void Export1Click();
    void ExportChosenFormat();
    void DocumentMapChanged();
    void SaveDocument(const QString& fileName);
    QString SuggestedFileName() const;
    void SetUpRecovery();
    // The one place that hears of every change of the document and of its saving.
    void DocumentChanged();
    void DocumentSaved();

    void Undo1Click();
    void Redo1Click();
    void EditGlyph1Click();
    void FontProperties1Click();
    void ApplyFontProperties();
    void SampleText1Click();
    void Fill1Click();
    void FillFromFont();
    void DocumentGlyphChanged(int first, int last);
    void DocumentFontChanged();
    void DocumentGlyphCountChanged();
    void DocumentReplaced();
    void ShowRefusal(const QString& message);
    void UndoStackCleanChanged(bool clean);
    void UndoStackIndexChanged();
    void UpdateEditActions();
    // The glyph set (TForm1GlyphSetCommands.cpp).
    void AddGlyphSetCommands();
    void Copy1Click();
    void Cut1Click();
    void Paste1Click();
    void InsertBlank1Click();
    void AddGlyph1Click();
    void Delete1Click();
    void MoveLeft1Click();
    void MoveRight1Click();
    void TrimRows1Click();
    void StringGrid1SelectionChanged();
    // The glyph of the grid's current cell, which the commands work on.
    std::optional<int> CurrentGlyph() const;
    // The selected glyphs in ascending order; the current glyph when none is selected.
    std::vector<int> SelectedGlyphs() const;
    // Moves the selected run (or the current glyph) one place, the current cell going with it.
    void MoveSelection(int step);
    // The glyph index of a cell, when a glyph stands there.
    std::optional<int> GlyphIndexOfCell(int column, int row) const;

    void Button1Click();
    void FontDialog1Apply();
    void ApplyChosenFont();
    void LabeledEdit3Change();
    void MeasureTestSymbol();
    void Panel1DblClick();
    void TestLabelDblClick();
    // The copy command once the rule has let it through: the captured glyph into the current cell.
    void CopyTestSymbol(GlyphCopy copy);

    FileDialogs& dialogs_;
    FontChooser& fonts_;
    MessageSink& messages_;
    FontModel* model_;
    int selectedCol_ = 0;
    int selectedRow_ = 0;
    // The glyph the preview shows, if any.
    std::optional<int> shownGlyph_;
    // The font of FontDialog1, the test symbol's font dialog: each opening starts from it.
    QFont fontDialogFont_;

    PanelStatusBar* StatusBar = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    PreviewImage* Image1 = nullptr;
    SymbolGrid* StringGrid1 = nullptr;
    LabeledEdit* LabeledEdit2 = nullptr;
    QPushButton* Button1 = nullptr;
    LabeledEdit* LabeledEdit3 = nullptr;
    CopyPanel* Panel1 = nullptr;
    TestSymbolLabel* TestLabel = nullptr;
    LabeledEdit* LabeledHeight = nullptr;
    LabeledEdit* LabeledWidth = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLabel* FileNameHDR = nullptr;
    PathLabel* FileNameLabel = nullptr;
    LabeledEdit* LabeledFileHeight = nullptr;
    LabeledEdit* LabeledNumber = nullptr;
    LabeledEdit* LabeledFileWidth = nullptr;
    LabeledEdit* LabeledFileSpaceLeft = nullptr;
    LabeledEdit* LabeledFileSpaceRight = nullptr;

    QMenu* File1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Import1 = nullptr;
    QAction* Export1 = nullptr;
    ImportDialog* ImportDialog1 = nullptr;
    ExportDialog* ExportDialog1 = nullptr;
    // The character of the shown glyph, on the tab "Символ".
    QLabel* CharacterLabel = nullptr;

    FontPropertiesDialog* FontPropertiesDialog1 = nullptr;
    GlyphEditor* GlyphEditor1 = nullptr;
    NewFontDialog* FillDialog1 = nullptr;
    NewFontDialog* NewFontDialog1 = nullptr;
    QAction* EditGlyph1 = nullptr;
    QAction* Fill1 = nullptr;
    QAction* FontProperties1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* SampleText1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Undo1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* InsertBlank1 = nullptr;
    QAction* AddGlyph1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* MoveLeft1 = nullptr;
    QAction* MoveRight1 = nullptr;
    QAction* TrimRows1 = nullptr;
    QMenu* RecentFiles1 = nullptr;
    SampleTextWindow* SampleTextWindow1 = nullptr;

    std::unique_ptr<MemoStructureLog> structureLog_;
    std::unique_ptr<RecentFiles> recentFiles_;
    std::unique_ptr<RecoveryScheduler> recovery_;
};

} // namespace zarnik::ui
