/*
 * Changes a font document in steps that an undo stack can take back and repeat. Do runs a step's
 * Redo ahead of the push and has the redo that QUndoStack makes on pushing skipped. A refused step
 * returns false with the document as it was, either because everything is checked first or because
 * the part already done is reversed. After a change the target is told which glyphs, header or
 * count it touched. Several steps swap their data with the document, so Redo and Undo must
 * strictly alternate.
 */
#include "EditCommands.hpp"

#include "GlyphPixels.hpp"

#include <algorithm>

namespace zarnik::ui {

EditCommand::EditCommand(EditTarget& target, const QString& text)
    : QUndoCommand(text), target_(target) {}

// Running the change first shows a refusal while there is still no step on the stack. Without the
// flag the redo made by the push would apply the change twice, and a command that swaps states
// would put the old one back.
bool EditCommand::Do() {
    if (!Redo()) {
        return false;
    }
    skipRedo_ = true;
    return true;
}

void EditCommand::redo() {
    if (skipRedo_) {
        // Good for one call only: later redos come after an undo and have to do the work.
        skipRedo_ = false;
        return;
    }
    Redo();
}

void EditCommand::undo() {
    Undo();
}

StrokeCommand::StrokeCommand(EditTarget& target, int index, std::vector<PixelChange> changes,
                             bool startsStroke)
    : EditCommand(target, QStringLiteral("рисование")), index_(index), pending_(std::move(changes)),
      startsStroke_(startsStroke) {}

// Qt offers only commands with an equal id() for merging, which the cast relies on. The segment
// has already run by then, so its changes are in changes_ with their former intensities; they go
// behind the present ones to keep the drawing order that Undo walks backwards.
bool StrokeCommand::mergeWith(const QUndoCommand* other) {
    const auto* segment = static_cast<const StrokeCommand*>(other);
    if (segment->startsStroke_ || !Continues(segment->index_)) {
        return false;
    }
    changes_.insert(changes_.end(), segment->changes_.begin(), segment->changes_.end());
    return true;
}

// Room for this many more changes lets a later mergeWith append them without a reallocation.
void StrokeCommand::Reserve(std::size_t more) {
    changes_.reserve(changes_.size() + more);
}

bool StrokeCommand::Redo() {
    FontDocument& document = Document();
    if (!pending_.empty()) {
        // The first time: every change is checked and its pixel's intensity kept.
        if (!document.HoldsGlyph(index_)) {
            return false;
        }
        const GlyphRecord& glyph = document.Glyph(index_);
        const std::int32_t columns = GlyphDataColumns(glyph);
        const std::int32_t rows = GlyphDataRows(glyph, document.Header().Height);
        // One change outside the glyph's data or above intensity 15 refuses the whole segment
        // before the document is touched.
        const bool allInside =
            std::all_of(pending_.begin(), pending_.end(), [&](const PixelChange& c) {
                return c.x >= 0 && c.x < columns && c.y >= 0 && c.y < rows && c.intensity <= 15;
            });
        if (!allInside) {
            return false;
        }
        changes_.reserve(pending_.size());
        // All former intensities are read before SetPixels writes any. A pixel of 3 set to 7 and
        // then to 15 in one segment is kept as 3 to 7 and 3 to 15; undo writes 3 both times, and a
        // replay ends at 15.
        for (const PixelChange& change : pending_) {
            changes_.push_back(
                {change.x, change.y, GlyphPixel(glyph, change.x, change.y), change.intensity});
        }
        document.SetPixels(index_, pending_);
        // Being empty is what sends the next run to the replay of changes_.
        pending_ = {};
    } else {
        for (const Change& change : changes_) {
            const PixelChange after{change.x, change.y, change.after};
            document.SetPixels(index_, {&after, 1});
        }
    }
    target_.GlyphsEdited(index_, index_);
    return true;
}

void StrokeCommand::Undo() {
    // Backwards, so that a pixel changed twice ends as it was before the first change.
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        const PixelChange before{change->x, change->y, change->before};
        Document().SetPixels(index_, {&before, 1});
    }
    // A stroke undone is over: what the mouse draws next is another step.
    Close();
    target_.GlyphsEdited(index_, index_);
}

GlyphsCommand::GlyphsCommand(EditTarget& target, const QString& text, std::vector<int> indices,
                             std::vector<GlyphRecord> glyphs)
    : EditCommand(target, text), indices_(std::move(indices)), glyphs_(std::move(glyphs)) {}

// ReplaceGlyphs has to leave the former records in glyphs_, since Undo is this same call once
// more. The indices may be in any order: 7, 2 and 5 are reported as the range 2 to 7, untouched
// glyphs between them included.
bool GlyphsCommand::Redo() {
    if (!Document().ReplaceGlyphs(indices_, glyphs_)) {
        return false;
    }
    target_.GlyphsEdited(*std::min_element(indices_.begin(), indices_.end()),
                         *std::max_element(indices_.begin(), indices_.end()));
    return true;
}

void GlyphsCommand::Undo() {
    Redo();
}

SpacingCommand::SpacingCommand(EditTarget& target, const QString& text, std::vector<int> indices,
                               std::vector<Spacing> spacing)
    : EditCommand(target, text), indices_(std::move(indices)), spacing_(std::move(spacing)) {}

bool SpacingCommand::Exchange() {
    FontDocument& document = Document();
    const auto inRange = [](std::int32_t space) {
        return space >= -MaxSpacing && space <= MaxSpacing;
    };
    // Everything is checked before the first glyph changes, so a refusal at the last index leaves
    // no glyph half done.
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        if (!document.HoldsGlyph(indices_[i]) || !inRange(spacing_[i].left) ||
            !inRange(spacing_[i].right)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        const GlyphRecord& glyph = document.Glyph(indices_[i]);
        // Copied before SetSpacing, as glyph refers to the record in the document; the old values
        // then wait in spacing_ for the next exchange.
        const Spacing old{glyph.SpaceLeft, glyph.SpaceRight};
        document.SetSpacing(indices_[i], spacing_[i].left, spacing_[i].right);
        spacing_[i] = old;
    }
    target_.GlyphsEdited(*std::min_element(indices_.begin(), indices_.end()),
                         *std::max_element(indices_.begin(), indices_.end()));
    return true;
}

bool SpacingCommand::Redo() {
    return Exchange();
}

void SpacingCommand::Undo() {
    Exchange();
}

HeaderFieldsCommand::HeaderFieldsCommand(EditTarget& target, const QString& text,
                                         const FontHeader& fields)
    : EditCommand(target, text), fields_(fields) {}

bool HeaderFieldsCommand::Exchange() {
    FontDocument& document = Document();
    if (!document.HasHeader()) {
        return false;
    }
    // A copy, because the header is about to change. The whole header is kept, but only Width, A,
    // B and C are ever written back.
    const FontHeader old = document.Header();
    document.SetHeaderFields(fields_.Width, fields_.A, fields_.B, fields_.C);
    fields_ = old;
    target_.HeaderEdited();
    return true;
}

bool HeaderFieldsCommand::Redo() {
    return Exchange();
}

void HeaderFieldsCommand::Undo() {
    Exchange();
}

RowsCommand::RowsCommand(EditTarget& target, const QString& text, RowEdge edge, std::int32_t rows,
                         const FontHeader& fields)
    : EditCommand(target, text), edge_(edge), rows_(rows), fields_(fields) {}

// A positive count adds rows and a negative one removes them; Undo passes the opposite sign. With
// rows_ at -2, Redo removes two rows into removed_ and Undo calls Change(2) to add them again.
// With rows_ at 3, Undo removes the added rows and keeps nothing, hence the null pointer.
bool RowsCommand::Change(std::int32_t rows) {
    FontDocument& document = Document();
    if (rows > 0) {
        if (!document.AddRows(edge_, rows, removed_)) {
            return false;
        }
        removed_ = {};
    } else if (!document.RemoveRows(edge_, -rows, rows_ < 0 ? &removed_ : nullptr)) {
        return false;
    }
    const FontHeader old = document.Header();
    document.SetHeaderFields(fields_.Width, fields_.A, fields_.B, fields_.C);
    fields_ = old;
    target_.HeaderEdited();
    // Without glyphs the range would run from 0 to -1.
    if (document.GlyphCount() > 0) {
        target_.GlyphsEdited(0, document.GlyphCount() - 1);
    }
    return true;
}

bool RowsCommand::Redo() {
    return Change(rows_);
}

void RowsCommand::Undo() {
    Change(-rows_);
}

TrimRowsCommand::TrimRowsCommand(EditTarget& target, const QString& text, BlankRowCount rows)
    : EditCommand(target, text), rows_(rows) {}

// Only the row counts are stored, as blank rows need no copy. If the bottom rows are refused after
// the top ones are gone, the top is restored, so the two removals count as one.
bool TrimRowsCommand::Redo() {
    FontDocument& document = Document();
    if (!document.RemoveRows(RowEdge::Top, rows_.top)) {
        return false;
    }
    try {
        if (!document.RemoveRows(RowEdge::Bottom, rows_.bottom)) {
            document.AddRows(RowEdge::Top, rows_.top);
            return false;
        }
    } catch (...) {
        // The rows taken at the top were blank, so blank rows give the font back.
        document.AddRows(RowEdge::Top, rows_.top);
        throw;
    }
    target_.HeaderEdited();
    target_.GlyphsEdited(0, document.GlyphCount() - 1);
    return true;
}

// The reverse order of Redo. If the second addition throws, the first is taken off again, so the
// exception leaves the font trimmed as it was.
void TrimRowsCommand::Undo() {
    FontDocument& document = Document();
    document.AddRows(RowEdge::Bottom, rows_.bottom);
    try {
        document.AddRows(RowEdge::Top, rows_.top);
    } catch (...) {
        document.RemoveRows(RowEdge::Bottom, rows_.bottom);
        throw;
    }
    target_.HeaderEdited();
    target_.GlyphsEdited(0, document.GlyphCount() - 1);
}

// The size is kept apart because glyphs_ is handed to the document on Redo and Undo still has to
// know how many glyphs to take out.
InsertCommand::InsertCommand(EditTarget& target, const QString& text, int index,
                             std::vector<GlyphRecord> glyphs)
    : EditCommand(target, text), index_(index), count_(glyphs.size()), glyphs_(std::move(glyphs)) {}

bool InsertCommand::Redo() {
    FontDocument& document = Document();
    if (!document.InsertGlyphs(index_, glyphs_)) {
        return false;
    }
    target_.GlyphCountEdited();
    target_.GlyphsEdited(index_, document.GlyphCount() - 1);
    return true;
}

void InsertCommand::Undo() {
    FontDocument& document = Document();
    document.DeleteGlyphs(index_, static_cast<int>(count_), glyphs_);
    target_.GlyphCountEdited();
    // Reaches to the last index from before the deletion, so that vacated slots are covered too.
    // Taking 3 glyphs at index 4 out of 13 leaves 10 and reports 4 to 12.
    target_.GlyphsEdited(index_, document.GlyphCount() + static_cast<int>(count_) - 1);
}

// Redo and Undo both depend on the sorted order.
DeleteCommand::DeleteCommand(EditTarget& target, const QString& text, std::vector<int> indices)
    : EditCommand(target, text), indices_(std::move(indices)) {
    std::sort(indices_.begin(), indices_.end());
    removed_.reserve(indices_.size());
    one_.reserve(1);
}

bool DeleteCommand::Redo() {
    FontDocument& document = Document();
    const bool allHeld = std::all_of(indices_.begin(), indices_.end(),
                                     [&document](int index) { return document.HoldsGlyph(index); });
    // Sorting puts equal indices side by side, where adjacent_find sees them. Deleting one index
    // twice would also take the glyph that moved into its place.
    if (indices_.empty() || !allHeld ||
        std::adjacent_find(indices_.begin(), indices_.end()) != indices_.end()) {
        return false;
    }
    const int lastBefore = document.GlyphCount() - 1;
    // From the highest index down, so that the lower ones stay right: for 2 and 5, deleting 2
    // first would shift the other glyph to 4. The removed glyphs gather in removed_ in that order,
    // 5 before 2.
    for (auto index = indices_.rbegin(); index != indices_.rend(); ++index) {
        document.DeleteGlyphs(*index, 1, removed_);
    }
    target_.GlyphCountEdited();
    target_.GlyphsEdited(indices_.front(), lastBefore);
    return true;
}

void DeleteCommand::Undo() {
    FontDocument& document = Document();
    // Upwards, so that each index is right once the lower ones are back. For 2 and 5, the first
    // round takes removed_[1], the glyph from 2, and the second removed_[0]. InsertGlyphs has to
    // leave one_ empty for the next round.
    for (std::size_t k = 0; k < indices_.size(); ++k) {
        one_.push_back(std::move(removed_[indices_.size() - 1 - k]));
        document.InsertGlyphs(indices_[k], one_);
    }
    removed_.clear();
    target_.GlyphCountEdited();
    target_.GlyphsEdited(indices_.front(), document.GlyphCount() - 1);
}

MoveCommand::MoveCommand(EditTarget& target, const QString& text, int first, int count, int to)
    : EditCommand(target, text), first_(first), count_(count), to_(to) {}

bool MoveCommand::Redo() {
    if (!Document().MoveGlyphs(first_, count_, to_)) {
        return false;
    }
    // The range covers the block's old and new places and what slid between them. Moving 3 glyphs
    // from 2 to 6 puts them at 6 to 8 and the former 5 to 8 at 2 to 5, so 2 to 8 is reported. The
    // formula treats first_ and to_ alike and serves Undo as well.
    target_.GlyphsEdited(std::min(first_, to_), std::max(first_, to_) + count_ - 1);
    return true;
}

void MoveCommand::Undo() {
    Document().MoveGlyphs(to_, count_, first_);
    target_.GlyphsEdited(std::min(first_, to_), std::max(first_, to_) + count_ - 1);
}

// Splits the glyphs at the document's present end: those that fall on held glyphs replace them,
// the rest are appended. With 10 glyphs held, 5 put at 8 replace 8 and 9 and append 3. The split
// is fixed here, so Redo needs the glyph count to be the same as now.
PutCommand::PutCommand(EditTarget& target, const QString& text, int first,
                       std::vector<GlyphRecord> glyphs)
    : EditCommand(target, text), first_(first) {
    const int held = std::max(0, target.EditedDocument().GlyphCount() - first);
    const auto replaced = std::min(glyphs.size(), static_cast<std::size_t>(held));
    for (std::size_t i = 0; i < replaced; ++i) {
        replacedIndices_.push_back(first + static_cast<int>(i));
    }
    replaced_.assign(
        std::make_move_iterator(glyphs.begin()),
        std::make_move_iterator(glyphs.begin() + static_cast<std::ptrdiff_t>(replaced)));
    appended_.assign(
        std::make_move_iterator(glyphs.begin() + static_cast<std::ptrdiff_t>(replaced)),
        std::make_move_iterator(glyphs.end()));
    appendedCount_ = appended_.size();
}

bool PutCommand::Redo() {
    FontDocument& document = Document();
    const int count = document.GlyphCount();
    // Appending comes first because it is easily reversed: if the replacement is refused, the
    // glyphs from count on are cut off and return to appended_.
    if (!document.InsertGlyphs(count, appended_)) {
        return false;
    }
    if (!document.ReplaceGlyphs(replacedIndices_, replaced_)) {
        document.DeleteGlyphs(count, static_cast<int>(appendedCount_), appended_);
        return false;
    }
    // The count is announced ahead of the range, which may name slots that have only just
    // appeared.
    if (appendedCount_ > 0) {
        target_.GlyphCountEdited();
    }
    target_.GlyphsEdited(first_, document.GlyphCount() - 1);
    return true;
}

void PutCommand::Undo() {
    FontDocument& document = Document();
    // Taken before the deletion, so that the range still includes the slots that vanish.
    const int last = document.GlyphCount() - 1;
    if (appendedCount_ > 0) {
        document.DeleteGlyphs(document.GlyphCount() - static_cast<int>(appendedCount_),
                              static_cast<int>(appendedCount_), appended_);
    }
    document.ReplaceGlyphs(replacedIndices_, replaced_);
    if (appendedCount_ > 0) {
        target_.GlyphCountEdited();
    }
    target_.GlyphsEdited(first_, last);
}

} // namespace zarnik::ui
