/*
 * Carries out the steps editor tests share: it shows the window, writes fonts to the scratch
 * folder, triggers actions by object name and reads back what the window displays. File questions
 * are answered from lists filled beforehand, so no step waits for a user. Tests normally write a
 * font, open it, act on it and then read the mark, the log or the preview.
 */
#include "EditorFixture.hpp"

#include "GridProbe.hpp"
#include "MemoStructureLog.hpp"
#include "PanelStatusBar.hpp"
#include "SymbolGrid.hpp"
#include "TestSymbolLabel.hpp"

#include <QFile>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

namespace zarnik::testing {

// The window is given the scripted dialogs, chooser and recorder. The class declares them before
// window_, so they are destroyed after it.
EditorFixture::EditorFixture() : window_(std::make_unique<ui::TForm1>(dialogs, fonts, messages)) {
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) {
        qFatal("the editor window was not shown");
    }
}

EditorFixture::~EditorFixture() = default;

QString EditorFixture::PathIn(const std::string& fileName) const {
    return QFile::decodeName((folder_ / fileName).c_str());
}

QString EditorFixture::WriteFont(const std::string& fileName, const Bytes& bytes) const {
    WriteFileBytes(folder_ / fileName, bytes);
    return PathIn(fileName);
}

void EditorFixture::Open(const QString& fileName) {
    // The answer must be queued before the action runs, because the question is asked while it is
    // being triggered.
    dialogs.openAnswers.push_back(fileName);
    Trigger("Open1");
}

void EditorFixture::SaveAs(const QString& fileName) {
    dialogs.saveAnswers.push_back(fileName);
    Trigger("SaveAs1");
}

QString EditorFixture::WriteCopyableFont(const std::string& fileName, int glyphCount) const {
    // Measured from the label, not fixed, because it depends on the font the label is drawn with.
    const int height = Find<ui::TestSymbolLabel>("TestLabel")->Raster().TextHeight("A");
    FontBytes bytes({height, 9, 1, 2, 3});
    for (int n = 1; n <= glyphCount; ++n) {
        bytes.Glyph(PatternGlyph(n, 5, 3, height));
    }
    return WriteFont(fileName, bytes.bytes());
}

void EditorFixture::CopyTestSymbol(int symbolNumber, const QString& text) {
    Find<QLineEdit>("LabeledEdit3")->setText(text);
    // Symbols count from 1 and the grid has 16 columns: symbol 18 is column 17 % 16 = 1, row 17 /
    // 16 = 1. Text and selection must both be set before the double-click that copies.
    GridProbe(*Find<ui::SymbolGrid>("StringGrid1"))
        .Click((symbolNumber - 1) % 16, (symbolNumber - 1) / 16);
    QTest::mouseDClick(Find("Panel1"), Qt::LeftButton);
}

QString EditorFixture::Mark() const {
    return Find<ui::PanelStatusBar>("StatusBar")->PanelText(0);
}

QImage EditorFixture::ShownPreview() const {
    // RGB32 is also the format of ExpectedPicture, so the two images can be compared directly.
    return Find<QScrollArea>("ScrollBox1")
        ->viewport()
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QStringList EditorFixture::LogLines() const {
    return ui::MemoLines(*Find<QPlainTextEdit>("Memo1"));
}

} // namespace zarnik::testing
