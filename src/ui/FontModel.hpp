#pragma once

#include "CharacterMap.hpp"
#include "EditCommands.hpp"
#include "FontDocument.hpp"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace zarnik::ui {

// The message of an edit of glyph index (or of the font) whose allocation failed.
QString OutOfMemoryMessage(std::optional<int> index);

// The font the editor works on, with its undo stack, its file name, its clean state and its
// character map: the only way to edit, replace, name or release the font. Every edit is one step
// on the stack, made whole or not at all; after every change the model says what changed, and
// the views follow. An edit refused for a reason the user must hear (the glyph limit, the memory
// budget, a failed allocation) is told through refused(), the document unchanged.
class FontModel final : public QObject, private EditTarget {
    Q_OBJECT

public:
    explicit FontModel(QObject* parent = nullptr);
    ~FontModel() override;

    const FontDocument& Document() const { return document_; }
    const QUndoStack& UndoStack() const { return stack_; }
    const QString& FileName() const { return fileName_; }
    bool IsModified() const { return !stack_.isClean(); }
    // Which character each glyph is.
    const charmap::CharacterMap& CharacterMap() const { return characterMap_; }

    // The document as a whole. Replace puts in another font (opened, made or restored) named
    // fileName, with its map and an empty history; Release empties the document, then tells.
    void Replace(FontDocument document, const QString& fileName,
                 charmap::CharacterMap map = charmap::DefaultMap());
    void Release();
    void SetFileName(const QString& fileName);
    // The document is what its file holds, or what no file holds.
    void MarkSaved();
    void MarkUnsaved();
    void SetCharacterMap(charmap::CharacterMap map);

    void Undo();
    void Redo();

    // Edits of some glyphs, each one step. False when refused, the document unchanged.
    // A stroke: its first segment starts a step that the later ones of the same glyph extend,
    // while that step is the last one done; a later segment without it is refused.
    bool DrawPixels(int index, std::span<const PixelChange> changes, bool startsStroke);
    bool SetGlyphWidth(std::vector<int> indices, std::int32_t width);
    // The sides given, on every glyph.
    bool SetSpacing(std::vector<int> indices, std::optional<std::int32_t> left,
                    std::optional<std::int32_t> right, const QString& text);
    bool ShiftGlyphs(std::vector<int> indices, ShiftDirection direction, const QString& text);
    bool ClearGlyphs(std::vector<int> indices, const QString& text);
    // glyphs[i] in place of the glyph at indices[i]; each must fit the font's Height.
    bool ReplaceGlyphs(std::vector<int> indices, std::vector<GlyphRecord> glyphs,
                       const QString& text);
    // glyphs over the glyph at first and those after it, the ones past the last glyph appended.
    bool PutGlyphs(int first, std::vector<GlyphRecord> glyphs, const QString& text);
    bool InsertGlyphs(int index, std::vector<GlyphRecord> glyphs, const QString& text);
    // The glyphs after each move up; the last glyph of a font is not deleted.
    bool DeleteGlyphs(std::vector<int> indices);
    // count glyphs from first on to start at to.
    bool MoveGlyphs(int first, int count, int to);
    // Every header value; a change of Height adds or removes rows at edge of every glyph.
    bool SetHeader(const FontHeader& header, RowEdge edge);
    // Removes the rows blank in every glyph at the top and at the bottom.
    bool TrimBlankRows();

    // A glyph of no ink, widthPixels wide (within the editor's bounds), to be put into this font.
    GlyphRecord BlankGlyph(int widthPixels) const;
    // The tallest Height the budget lets this font have.
    std::int32_t LargestHeight() const;

signals:
    void glyphsChanged(int first, int last);
    void headerChanged();
    void glyphCountChanged();
    void aboutToBeReplaced();
    void replaced();
    void fileNameChanged(const QString& fileName);
    void modifiedChanged(bool modified);
    // A step done, undone or redone.
    void historyChanged();
    void mapChanged();
    void refused(const QString& message);

private:
    EditTarget& Target() { return *this; }
    FontDocument& EditedDocument() override { return document_; }
    // What the commands changed is told once the step is on the stack (or off it), so that a
    // view that fails cannot part the document from its history.
    void GlyphsEdited(int first, int last) override;
    void HeaderEdited() override { pending_.header = true; }
    void GlyphCountEdited() override { pending_.count = true; }
    void Announce();
    void Forget() { pending_ = {}; }

    // The command's change and its step; index names the glyph for a message.
    bool Run(std::optional<int> index, const std::function<std::unique_ptr<EditCommand>()>& make);
    // Runs an edit, telling a failed allocation as one for glyph index (or the font).
    template <typename Edit> bool Attempt(std::optional<int> index, const Edit& edit) {
        try {
            return edit();
        } catch (const std::bad_alloc&) {
            Refuse(OutOfMemoryMessage(index));
            return false;
        }
    }
    // One step that puts copies of the glyphs at indices, each changed by edit (given the
    // font's Height), in their place.
    bool EditGlyphImages(const std::vector<int>& indices, const QString& text,
                         const std::function<void(GlyphRecord&, std::int32_t)>& edit);
    // Puts a command whose change is made onto the stack; a stroke segment may merge into stroke.
    void Push(std::unique_ptr<EditCommand> command, const StrokeCommand* stroke = nullptr);
    StrokeCommand* OpenStroke();
    void CloseStroke();
    bool Holds(const std::vector<int>& indices) const;
    // Whether glyphs of these sizes in place of those at indices stay within the budget; if not,
    // says so.
    bool WithinBudget(std::span<const int> indices, std::span<const std::int64_t> sizes);
    bool RoomFor(std::size_t glyphs);
    void Refuse(const QString& message);

    struct Changes {
        int first = std::numeric_limits<int>::max();
        int last = -1;
        bool header = false;
        bool count = false;
    };

    FontDocument document_;
    QUndoStack stack_;
    Changes pending_;
    QString fileName_;
    charmap::CharacterMap characterMap_ = charmap::DefaultMap();
};

} // namespace zarnik::ui
