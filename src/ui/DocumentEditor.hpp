#pragma once

#include "FontDocument.hpp"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <span>

class QUndoStack;

namespace zarnik::ui {

// The one way the windows change the font in memory: every edit runs an operation of the
// document and becomes one step on the undo stack, and every change (an edit, an undo, a redo)
// is announced, so that each view can follow it at once.
class DocumentEditor final : public QObject {
    Q_OBJECT

public:
    using Edit = std::function<bool(FontDocument&)>;

    DocumentEditor(FontDocument& document, QUndoStack& stack, QObject* parent);

    const FontDocument& Document() const { return document_; }
    QUndoStack& Stack() const { return stack_; }

    // Runs edit, which may change only the glyph at index. One step named text when it changed
    // the glyph; false, with the glyph as it was, when the document refused it.
    bool EditGlyph(int index, const QString& text, const Edit& edit);
    // Runs edit, which may change the header and every glyph, as one step; false, with the font
    // as it was, when the document refused any part of it.
    bool EditFont(const QString& text, const Edit& edit);

    // A stroke: pixels of one glyph set as the mouse goes, shown at once, and one step named
    // text when it ends. A stroke that changed nothing leaves no step. Any other edit, and an
    // undo or redo, ends a stroke first, so that the stack always matches the document.
    void BeginStroke(int index, const QString& text);
    bool StrokePixels(std::span<const PixelChange> changes);
    void EndStroke();
    bool InStroke() const { return strokeBefore_.has_value(); }

    // A new document (opened, or released): no step to undo or redo, no stroke.
    void ForgetHistory();

    // Undo and redo, ending a stroke first.
    void Undo();
    void Redo();

    // For the undo commands: put a state back and announce it.
    void PutGlyph(int index, const GlyphRecord& glyph);
    void PutFont(const FontDocument& font);
    void Replay(const Edit& edit);

signals:
    void GlyphChanged(int index);
    void FontChanged();
    void DocumentReplaced();

private:
    FontDocument& document_;
    QUndoStack& stack_;
    int strokeIndex_ = -1;
    QString strokeText_;
    std::optional<GlyphRecord> strokeBefore_;
};

} // namespace zarnik::ui
