#pragma once

#include "DocumentEditor.hpp"

#include <QUndoCommand>

namespace zarnik::ui {

// Each command is pushed after its change has been made, so its first redo has nothing to do.

// A change of one glyph, kept as the glyph before and after.
class GlyphEditCommand final : public QUndoCommand {
public:
    GlyphEditCommand(DocumentEditor& editor, int index, GlyphRecord before, GlyphRecord after,
                     const QString& text);

    void undo() override;
    void redo() override;

private:
    DocumentEditor& editor_;
    int index_;
    GlyphRecord before_;
    GlyphRecord after_;
    bool done_ = true;
};

// A change of the whole font, kept as the font before and the edit that made it, so that a
// large font is held once, not twice.
class FontEditCommand final : public QUndoCommand {
public:
    FontEditCommand(DocumentEditor& editor, FontDocument before, DocumentEditor::Edit edit,
                    const QString& text);

    void undo() override;
    void redo() override;

private:
    DocumentEditor& editor_;
    FontDocument before_;
    DocumentEditor::Edit edit_;
    bool done_ = true;
};

} // namespace zarnik::ui
