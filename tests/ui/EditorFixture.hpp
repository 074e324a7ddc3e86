#pragma once

#include "FontBytes.hpp"
#include "RecordingMessages.hpp"
#include "ScriptedFileDialogs.hpp"
#include "ScriptedFontChooser.hpp"
#include "TForm1.hpp"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QString>

#include <memory>

namespace zarnik::testing {

// One shown editor window with scripted dialogs, recorded messages and a scratch folder for
// fonts.
class EditorFixture {
public:
    EditorFixture();
    ~EditorFixture();

    ui::TForm1& Window() { return *window_; }

    // The control of that object name; fails the test when there is none.
    template <typename Control = QWidget> Control* Find(const char* name) const {
        auto* control = window_->findChild<Control*>(QLatin1String(name));
        if (control == nullptr) {
            qFatal("no control named %s", name);
        }
        return control;
    }
    QString Text(const char* editName) const { return Find<QLineEdit>(editName)->text(); }

    QString WriteFont(const std::string& fileName, const Bytes& bytes) const;
    QString PathIn(const std::string& fileName) const;

    void Trigger(const char* actionName) { Find<QAction>(actionName)->trigger(); }
    // Open1 with the dialog answering fileName.
    void Open(const QString& fileName);
    // SaveAs1 with the dialog answering fileName.
    void SaveAs(const QString& fileName);

    // A font of glyphCount glyphs whose height is the test symbol's, so that the copy command
    // takes the test symbol.
    QString WriteCopyableFont(const std::string& fileName, int glyphCount) const;
    // The copy command on glyph symbolNumber with the test symbol text, as the user gives it.
    void CopyTestSymbol(int symbolNumber, const QString& text);
    QString Mark() const;

    // What ScrollBox1 shows inside its border.
    QImage ShownPreview() const;
    QStringList LogLines() const;

    ScriptedFileDialogs dialogs;
    ScriptedFontChooser fonts;
    RecordingMessages messages;

private:
    ScratchFolder folder_;
    std::unique_ptr<ui::TForm1> window_;
};

// The grey of a 4-bit intensity as the preview must show it.
inline QRgb GreyOf(unsigned intensity) {
    const int grey = static_cast<int>(16 * intensity + 8);
    return qRgb(grey, grey, grey);
}

// The picture the preview must show for a glyph: each nibble's grey, the high nibble left.
inline QImage ExpectedPicture(const GlyphRecord& glyph, int height) {
    QImage picture(glyph.WidthPixels, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < glyph.WidthPixels; ++x) {
            const std::uint8_t byte =
                glyph.Pixels[static_cast<std::size_t>(y * glyph.WidthBytes + x / 2)];
            picture.setPixel(x, y, GreyOf(x % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
    }
    return picture;
}

} // namespace zarnik::testing
