#include "EditCommands.hpp"

namespace zarnik::ui {

GlyphEditCommand::GlyphEditCommand(DocumentEditor& editor, int index, GlyphRecord before,
                                   GlyphRecord after, const QString& text)
    : QUndoCommand(text), editor_(editor), index_(index), before_(std::move(before)),
      after_(std::move(after)) {}

void GlyphEditCommand::undo() {
    editor_.PutGlyph(index_, before_);
    done_ = false;
}

void GlyphEditCommand::redo() {
    if (!done_) {
        editor_.PutGlyph(index_, after_);
        done_ = true;
    }
}

FontEditCommand::FontEditCommand(DocumentEditor& editor, FontDocument before,
                                 DocumentEditor::Edit edit, const QString& text)
    : QUndoCommand(text), editor_(editor), before_(std::move(before)), edit_(std::move(edit)) {}

void FontEditCommand::undo() {
    editor_.PutFont(before_);
    done_ = false;
}

void FontEditCommand::redo() {
    if (!done_) {
        // The document is again exactly as it was before the edit, so the edit does the same.
        editor_.Replay(edit_);
        done_ = true;
    }
}

} // namespace zarnik::ui
