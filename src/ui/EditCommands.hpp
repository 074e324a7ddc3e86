#pragma once

#include "FontDocument.hpp"

#include <QUndoCommand>

#include <optional>
#include <vector>

namespace zarnik::ui {

// The ids of the undo commands, one a kind of change. Only strokes merge.
enum class CommandId {
    Stroke = 1,
    Glyphs,
    Spacing,
    HeaderFields,
    Rows,
    TrimRows,
    Insert,
    Delete,
    Move,
    Put
};

// What the commands change, and whom they tell of it.
class EditTarget {
public:
    virtual FontDocument& EditedDocument() = 0;
    virtual void GlyphsEdited(int first, int last) = 0;
    virtual void HeaderEdited() = 0;
    virtual void GlyphCountEdited() = 0;

protected:
    ~EditTarget() = default;
};

// A command makes its change when Do() is called, before it goes onto the stack, so that the
// stack's first redo has nothing to do. Each keeps only what its change needs to be undone and
// done again, and gives the document back byte for byte. Undo and redo either change the
// document whole or, when an allocation fails, throw std::bad_alloc with nothing changed.
class EditCommand : public QUndoCommand {
public:
    EditCommand(EditTarget& target, const QString& text);

    // False when the document refused the change: nothing changed.
    bool Do();
    void undo() final;
    void redo() final;

protected:
    virtual bool Redo() = 0;
    virtual void Undo() = 0;

    EditTarget& target_;
    FontDocument& Document() { return target_.EditedDocument(); }

private:
    bool skipRedo_ = false;
};

// Pixels of one glyph drawn in one stroke. Each segment of the stroke is a command of its own
// that merges into the first, so that the whole stroke is one step; a segment merges only while
// its stroke is the step last done.
class StrokeCommand final : public EditCommand {
public:
    StrokeCommand(EditTarget& target, int index, std::vector<PixelChange> changes,
                  bool startsStroke);

    int id() const override { return static_cast<int>(CommandId::Stroke); }
    bool mergeWith(const QUndoCommand* other) override;
    // Whether a segment of the same stroke on index may still merge into this one.
    bool Continues(int index) const { return open_ && index == index_; }
    void Close() { open_ = false; }
    std::size_t ChangeCount() const { return changes_.size(); }
    // Room for more changes, so that merging a segment allocates nothing.
    void Reserve(std::size_t more);

protected:
    bool Redo() override;
    void Undo() override;

private:
    struct Change {
        std::int32_t x;
        std::int32_t y;
        std::uint8_t before;
        std::uint8_t after;
    };

    int index_;
    std::vector<PixelChange> pending_;
    std::vector<Change> changes_;
    bool startsStroke_;
    bool open_ = true;
};

// Glyphs exchanged whole: each index's glyph and the one held here trade places at each undo and
// redo. Used for every change of a few glyphs' pixels or width.
class GlyphsCommand final : public EditCommand {
public:
    GlyphsCommand(EditTarget& target, const QString& text, std::vector<int> indices,
                  std::vector<GlyphRecord> glyphs);

    int id() const override { return static_cast<int>(CommandId::Glyphs); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    void Exchange();

    std::vector<int> indices_;
    std::vector<GlyphRecord> glyphs_;
};

// The spacing of some glyphs: the two values of each.
class SpacingCommand final : public EditCommand {
public:
    struct Spacing {
        std::int32_t left;
        std::int32_t right;
    };
    SpacingCommand(EditTarget& target, const QString& text, std::vector<int> indices,
                   std::vector<Spacing> spacing);

    int id() const override { return static_cast<int>(CommandId::Spacing); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    bool Exchange();

    std::vector<int> indices_;
    std::vector<Spacing> spacing_;
};

// The header values the editor carries without using them: the other set of them.
class HeaderFieldsCommand final : public EditCommand {
public:
    HeaderFieldsCommand(EditTarget& target, const QString& text, const FontHeader& fields);

    int id() const override { return static_cast<int>(CommandId::HeaderFields); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    bool Exchange();

    FontHeader fields_;
};

// Rows added blank or removed at one edge of every glyph, with the header values that change
// with them. Keeps only the removed rows, while they are out of the document.
class RowsCommand final : public EditCommand {
public:
    RowsCommand(EditTarget& target, const QString& text, RowEdge edge, std::int32_t rows,
                const FontHeader& fields);

    int id() const override { return static_cast<int>(CommandId::Rows); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    bool Change(std::int32_t rows);

    RowEdge edge_;
    // Rows to add when positive, to remove when negative.
    std::int32_t rows_;
    FontHeader fields_;
    std::vector<PixelBytes> removed_;
};

// Rows blank in every glyph removed at the top and the bottom: only their counts are kept.
class TrimRowsCommand final : public EditCommand {
public:
    TrimRowsCommand(EditTarget& target, const QString& text, BlankRowCount rows);

    int id() const override { return static_cast<int>(CommandId::TrimRows); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    BlankRowCount rows_;
};

// Glyphs put in before index; held here while they are out of the document.
class InsertCommand final : public EditCommand {
public:
    InsertCommand(EditTarget& target, const QString& text, int index,
                  std::vector<GlyphRecord> glyphs);

    int id() const override { return static_cast<int>(CommandId::Insert); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    int index_;
    std::size_t count_;
    std::vector<GlyphRecord> glyphs_;
};

// Glyphs at some indices (ascending) taken out, the others moving up; held here while out.
class DeleteCommand final : public EditCommand {
public:
    DeleteCommand(EditTarget& target, const QString& text, std::vector<int> indices);

    int id() const override { return static_cast<int>(CommandId::Delete); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    std::vector<int> indices_;
    // In descending order of index.
    std::vector<GlyphRecord> removed_;
    std::vector<GlyphRecord> one_;
};

// A run of glyphs moved to start at another index.
class MoveCommand final : public EditCommand {
public:
    MoveCommand(EditTarget& target, const QString& text, int first, int count, int to);

    int id() const override { return static_cast<int>(CommandId::Move); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    int first_;
    int count_;
    int to_;
};

// Glyphs put over those from first on, the ones past the last glyph appended.
class PutCommand final : public EditCommand {
public:
    PutCommand(EditTarget& target, const QString& text, int first, std::vector<GlyphRecord> glyphs);

    int id() const override { return static_cast<int>(CommandId::Put); }

protected:
    bool Redo() override;
    void Undo() override;

private:
    int first_;
    std::vector<int> replacedIndices_;
    std::vector<GlyphRecord> replaced_;
    std::vector<GlyphRecord> appended_;
    std::size_t appendedCount_;
};

} // namespace zarnik::ui
