/*
 * Runs edits on a document owned elsewhere, compares the state before and after, and pushes a
 * command only when something changed. A refused edit is rolled back from the copy taken first. A
 * stroke alters the document as it goes and becomes a command only in EndStroke, which the other
 * edits, undo and redo call before they start.
 */
#include "DocumentEditor.hpp"

#include "EditCommands.hpp"

#include <QUndoStack>

namespace zarnik::ui {

DocumentEditor::DocumentEditor(FontDocument& document, QUndoStack& stack, QObject* parent)
    : QObject(parent), document_(document), stack_(stack) {}

bool DocumentEditor::EditGlyph(int index, const QString& text, const Edit& edit) {
    EndStroke();
    if (!document_.HoldsGlyph(index)) {
        return false;
    }
    GlyphRecord before = document_.Glyph(index);
    if (!edit(document_)) {
        // An edit of several operations may have done some before one refused.
        document_.ReplaceGlyph(index, std::move(before), document_.Header().Height);
        return false;
    }
    GlyphRecord after = document_.Glyph(index);
    if (after == before) {
        return true;
    }
    stack_.push(new GlyphEditCommand(*this, index, std::move(before), std::move(after), text));
    emit GlyphChanged(index);
    return true;
}

bool DocumentEditor::EditFont(const QString& text, const Edit& edit) {
    EndStroke();
    FontDocument before = document_;
    if (!edit(document_)) {
        document_ = std::move(before);
        return false;
    }
    if (document_.Header() == before.Header() && document_.Glyphs() == before.Glyphs()) {
        return true;
    }
    // The step gets the former font and the edit itself, not the resulting font, so whatever edit
    // captures has to stay usable for as long as the step may run it again.
    stack_.push(new FontEditCommand(*this, std::move(before), edit, text));
    emit FontChanged();
    return true;
}

// An index the document does not hold opens no stroke: StrokePixels then returns false and
// EndStroke does nothing.
void DocumentEditor::BeginStroke(int index, const QString& text) {
    EndStroke();
    if (document_.HoldsGlyph(index)) {
        strokeIndex_ = index;
        strokeText_ = text;
        strokeBefore_ = document_.Glyph(index);
    }
}

bool DocumentEditor::StrokePixels(std::span<const PixelChange> changes) {
    if (!strokeBefore_ || !document_.SetPixels(strokeIndex_, changes)) {
        return false;
    }
    emit GlyphChanged(strokeIndex_);
    return true;
}

void DocumentEditor::EndStroke() {
    if (!strokeBefore_) {
        return;
    }
    GlyphRecord before = std::move(*strokeBefore_);
    // Cleared before the push, so that a listener that calls EndStroke in answer to it finds no
    // stroke to push a second time.
    strokeBefore_.reset();
    GlyphRecord after = document_.Glyph(strokeIndex_);
    if (after != before) {
        stack_.push(new GlyphEditCommand(*this, strokeIndex_, std::move(before), std::move(after),
                                         strokeText_));
    }
}

void DocumentEditor::ForgetHistory() {
    // Dropped without a step, as the kept glyph belongs to the former document.
    strokeBefore_.reset();
    stack_.clear();
    emit DocumentReplaced();
}

void DocumentEditor::Undo() {
    EndStroke();
    stack_.undo();
}

void DocumentEditor::Redo() {
    // If this pushes a stroke, the stack discards the steps that could be redone, and the redo
    // below finds none.
    EndStroke();
    stack_.redo();
}

void DocumentEditor::PutGlyph(int index, const GlyphRecord& glyph) {
    document_.ReplaceGlyph(index, glyph, document_.Header().Height);
    emit GlyphChanged(index);
}

void DocumentEditor::PutFont(const FontDocument& font) {
    document_ = font;
    emit FontChanged();
}

void DocumentEditor::Replay(const Edit& edit) {
    edit(document_);
    emit FontChanged();
}

} // namespace zarnik::ui
