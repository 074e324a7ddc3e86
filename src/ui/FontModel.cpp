/*
 * Carries out the edits of the font as steps of an undo stack. An edit checks its arguments and
 * the limits, then Run builds a command, lets it change the document and hands it to Push. While a
 * command works, it reports what it touched into pending_, and Announce turns that into signals
 * only once the stack has the step. Strokes take a path of their own through DrawPixels, since a
 * later segment may merge into the step on top. A failed allocation drops the pending report and
 * is told through refused().
 */
#include "FontModel.hpp"

#include <algorithm>
#include <limits>
#include <new>
#include <numeric>
#include <utility>

namespace zarnik::ui {

namespace {

const QString HeightTooLarge =
    QStringLiteral("Такая высота шрифта не помещается в файл: данные символа превысили бы 2 ГБ.");

// Widened before multiplying, since the product of two 32-bit values may not fit in 32 bits.
std::int64_t PixelBytesOf(std::int32_t widthBytes, std::int32_t height) {
    return std::int64_t{widthBytes} * height;
}

std::vector<std::int64_t> SizesOf(const std::vector<GlyphRecord>& glyphs) {
    std::vector<std::int64_t> sizes;
    sizes.reserve(glyphs.size());
    for (const GlyphRecord& glyph : glyphs) {
        sizes.push_back(static_cast<std::int64_t>(glyph.Pixels.size()));
    }
    return sizes;
}

// The glyph a refused edit of indices names.
std::optional<int> FirstOf(const std::vector<int>& indices) {
    return indices.empty() ? std::nullopt : std::optional(indices.front());
}

} // namespace

QString OutOfMemoryMessage(std::optional<int> index) {
    // Glyphs are counted from 0 in the code and from 1 in messages, so index 0 is told as 1.
    return index ? QStringLiteral("Недостаточно памяти для изменения символа %1").arg(*index + 1)
                 : QStringLiteral("Недостаточно памяти для изменения шрифта");
}

FontModel::FontModel(QObject* parent) : QObject(parent) {
    connect(&stack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { emit historyChanged(); });
}

FontModel::~FontModel() {
    // The stack empties itself as it goes; nobody is to hear of it.
    disconnect(&stack_, nullptr, this, nullptr);
}

// Listeners of aboutToBeReplaced still find the old font here. The history goes with it, as its
// steps describe the old glyphs, and the name is set before replaced() is sent. The map comes
// last: during replaced() the previous one is still in place. Clearing also leaves the stack
// clean, so a font that no file holds needs MarkUnsaved afterwards.
void FontModel::Replace(FontDocument document, const QString& fileName, charmap::CharacterMap map) {
    emit aboutToBeReplaced();
    document_ = std::move(document);
    stack_.clear();
    fileName_ = fileName;
    emit replaced();
    emit fileNameChanged(fileName_);
    SetCharacterMap(std::move(map));
}

// The steps are dropped along with the font they would change; the file name and the character map
// stay as they were.
void FontModel::Release() {
    document_.FreeFont();
    stack_.clear();
    emit replaced();
}

void FontModel::SetFileName(const QString& fileName) {
    fileName_ = fileName;
    emit fileNameChanged(fileName_);
}

void FontModel::MarkSaved() {
    stack_.setClean();
}

// After this no position in the history counts as clean, so undoing cannot bring the saved state
// back; only MarkSaved, or clearing the stack, does.
void FontModel::MarkUnsaved() {
    stack_.resetClean();
}

void FontModel::SetCharacterMap(charmap::CharacterMap map) {
    if (map != characterMap_) {
        characterMap_ = std::move(map);
        emit mapChanged();
    }
}

// Keeps one range that covers every report: glyphs 2 and 5 give 2 to 5, with 3 and 4 told as
// changed too. The starting values, the largest int and -1, stand for an empty range, which
// Announce recognises by last being less than first.
void FontModel::GlyphsEdited(int first, int last) {
    pending_.first = std::min(pending_.first, first);
    pending_.last = std::max(pending_.last, last);
}

void FontModel::Announce() {
    // Emptied before the first signal, so that a listener which starts another edit begins with a
    // fresh record and these changes are not told twice.
    const Changes changes = std::exchange(pending_, {});
    // The count is told first, so a view knows how many glyphs there are before it hears of a
    // range of them.
    if (changes.count) {
        emit glyphCountChanged();
    }
    if (changes.header) {
        emit headerChanged();
    }
    if (changes.last >= changes.first) {
        emit glyphsChanged(changes.first, changes.last);
    }
}

void FontModel::Undo() {
    try {
        stack_.undo();
    } catch (const std::bad_alloc&) {
        // What the command had reported by then must not be announced with the next edit.
        Forget();
        Refuse(OutOfMemoryMessage(std::nullopt));
        return;
    }
    Announce();
}

void FontModel::Redo() {
    CloseStroke();
    try {
        stack_.redo();
    } catch (const std::bad_alloc&) {
        Forget();
        Refuse(OutOfMemoryMessage(std::nullopt));
        return;
    }
    Announce();
}

// Gives the step done last if it is a stroke, else null. It does not look at whether that stroke
// has been closed; DrawPixels asks Continues whether a segment may join it.
StrokeCommand* FontModel::OpenStroke() {
    // index() counts the steps done, so the last one is at index() - 1; with nothing done, top is
    // -1 and there is no command to ask for.
    const int top = stack_.index() - 1;
    const QUndoCommand* command = top >= 0 ? stack_.command(top) : nullptr;
    // The id is what vouches for the downcast below, so no other command class may return
    // CommandId::Stroke.
    if (command == nullptr || command->id() != static_cast<int>(CommandId::Stroke)) {
        return nullptr;
    }
    // The stack hands out its commands read-only; this one is the model's own.
    return const_cast<StrokeCommand*>(static_cast<const StrokeCommand*>(command));
}

void FontModel::CloseStroke() {
    if (StrokeCommand* stroke = OpenStroke()) {
        stroke->Close();
    }
}

// Expects the command's change to be in the document already. The stack owns the command once it
// has taken it, and a merge deletes it, so step must not be used after a push that succeeded.
void FontModel::Push(std::unique_ptr<EditCommand> command, const StrokeCommand* stroke) {
    const int before = stack_.index();
    const std::size_t strokeChanges = stroke != nullptr ? stroke->ChangeCount() : 0;
    EditCommand* step = command.get();
    try {
        stack_.push(step);
    } catch (const std::bad_alloc&) {
        // A failure may come after the stack took the step, and then the step stands. An index
        // moved from 4 to 5 shows that, but a merge leaves the index at 4, so there the grown
        // change count of the stroke tells it.
        const bool merged = stroke != nullptr && stroke->ChangeCount() > strokeChanges;
        if (!merged && stack_.index() == before) {
            // The stack did not take the step: the change goes with it.
            step->undo();
            throw;
        }
    }
    // Only gives up ownership; the object may already be gone if it was merged.
    command.release();
}

// The common path of the edits other than strokes. make is called once, which the callers rely on
// when their lambdas move captured data into the command. A null command or a Do that returns
// false ends the edit with no step and no message.
bool FontModel::Run(std::optional<int> index,
                    const std::function<std::unique_ptr<EditCommand>()>& make) {
    try {
        std::unique_ptr<EditCommand> command = make();
        if (!command) {
            return false;
        }
        // Done after make, so that a command that could not be built leaves the stroke on top open
        // to further segments.
        CloseStroke();
        // The change is made before the push, so that a command that fails never reaches the
        // stack.
        if (!command->Do()) {
            Forget();
            return false;
        }
        Push(std::move(command));
    } catch (const std::bad_alloc&) {
        Forget();
        Refuse(OutOfMemoryMessage(index));
        return false;
    }
    Announce();
    return true;
}

void FontModel::Refuse(const QString& message) {
    emit refused(message);
}

// all_of is true for an empty list, so emptiness is tested apart: an edit of no glyphs is refused,
// without a message.
bool FontModel::Holds(const std::vector<int>& indices) const {
    return !indices.empty() && std::all_of(indices.begin(), indices.end(), [this](int index) {
        return document_.HoldsGlyph(index);
    });
}

bool FontModel::RoomFor(std::size_t glyphs) {
    // Compares with the free slots instead of adding to the count, so a huge glyphs cannot wrap
    // around. It relies on GlyphCount() not exceeding GlyphTableSlots, as a negative difference
    // would turn into a huge unsigned one.
    if (glyphs > static_cast<std::size_t>(GlyphTableSlots - document_.GlyphCount())) {
        Refuse(QStringLiteral("В шрифте может быть не больше %1 символов: изменение не сделано.")
                   .arg(GlyphTableSlots));
        return false;
    }
    return true;
}

// Sizes past the end of indices belong to glyphs being added, whose old size is 0; with empty
// indices all are new. Each index given must be a glyph of the document. Replacing 100 bytes by 60
// and adding a glyph of 40 leaves the total as it was.
bool FontModel::WithinBudget(std::span<const int> indices, std::span<const std::int64_t> sizes) {
    std::int64_t total = document_.PixelByteCount();
    const std::int64_t before = total;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::int64_t old =
            i < indices.size()
                ? static_cast<std::int64_t>(document_.Glyph(indices[i]).Pixels.size())
                : 0;
        // A glyph already over the limit may still shrink or keep its size; only growth is
        // refused. The total below follows the same rule, so an oversized font stays editable.
        if (sizes[i] > GlyphPixelBudget && sizes[i] > old) {
            const int number = i < indices.size() ? indices[i] + 1 : document_.GlyphCount() + 1;
            Refuse(QStringLiteral("Символ %1 занял бы больше %2 МБ: изменение не сделано.")
                       .arg(number)
                       .arg(GlyphPixelBudget >> 20));
            return false;
        }
        total += sizes[i] - old;
    }
    if (total > DocumentPixelBudget && total > before) {
        Refuse(QStringLiteral("Шрифт занял бы больше %1 ГБ: изменение не сделано.")
                   .arg(DocumentPixelBudget >> 30));
        return false;
    }
    return true;
}

// Adds one segment of a stroke. A segment that should continue but finds no stroke of this glyph
// on top is refused silently, before anything is allocated.
bool FontModel::DrawPixels(int index, std::span<const PixelChange> changes, bool startsStroke) {
    StrokeCommand* stroke = OpenStroke();
    if (!startsStroke && (stroke == nullptr || !stroke->Continues(index))) {
        return false;
    }
    try {
        auto segment = std::make_unique<StrokeCommand>(
            Target(), index, std::vector<PixelChange>(changes.begin(), changes.end()),
            startsStroke);
        if (startsStroke) {
            CloseStroke();
        } else {
            // Asked for before Do, so that running out of memory here leaves the document
            // untouched.
            stroke->Reserve(changes.size());
        }
        if (!segment->Do()) {
            Forget();
            return false;
        }
        // The stroke is passed on only for a continuing segment, since Push needs it to recognise
        // a merge.
        Push(std::move(segment), startsStroke ? nullptr : stroke);
    } catch (const std::bad_alloc&) {
        Forget();
        Refuse(OutOfMemoryMessage(index));
        return false;
    }
    Announce();
    return true;
}

bool FontModel::SetGlyphWidth(std::vector<int> indices, std::int32_t width) {
    // FirstOf is evaluated before the lambda runs, so a failure message can name the first glyph
    // given even after the list has been thinned out.
    return Attempt(FirstOf(indices), [&] {
        if (!Holds(indices) || width < 0 || width > MaxGlyphWidth) {
            return false;
        }
        const std::int32_t height = document_.Header().Height;
        const std::int32_t widthBytes = WidthBytesOf(width);
        if (PixelBytesOf(widthBytes, height) > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        // A glyph's own width changes nothing of it, not even its padding.
        std::erase_if(indices, [this, width](int index) {
            return document_.Glyph(index).WidthPixels == width;
        });
        if (indices.empty()) {
            // All glyphs had this width already: the edit succeeds, but leaves no step in the
            // history.
            return true;
        }
        const std::vector<std::int64_t> sizes(indices.size(), PixelBytesOf(widthBytes, height));
        if (!WithinBudget(indices, sizes)) {
            return false;
        }
        return Run(indices.front(), [&]() -> std::unique_ptr<EditCommand> {
            std::vector<GlyphRecord> resized;
            resized.reserve(indices.size());
            for (int index : indices) {
                resized.push_back(GlyphAtWidth(document_.Glyph(index), height, width));
            }
            return std::make_unique<GlyphsCommand>(Target(), QStringLiteral("ширина символа"),
                                                   indices, std::move(resized));
        });
    });
}

bool FontModel::SetSpacing(std::vector<int> indices, std::optional<std::int32_t> left,
                           std::optional<std::int32_t> right, const QString& text) {
    return Attempt(FirstOf(indices), [&] {
        if (!Holds(indices)) {
            return false;
        }
        std::vector<SpacingCommand::Spacing> spacing;
        bool changes = false;
        for (int index : indices) {
            const GlyphRecord& glyph = document_.Glyph(index);
            // A side not given keeps each glyph's own value: with left 2 and no right, a glyph
            // spaced 0 and 1 becomes 2 and 1.
            spacing.push_back({left.value_or(glyph.SpaceLeft), right.value_or(glyph.SpaceRight)});
            changes = changes || spacing.back().left != glyph.SpaceLeft ||
                      spacing.back().right != glyph.SpaceRight;
        }
        if (!changes) {
            return true;
        }
        return Run(indices.front(), [&] {
            return std::make_unique<SpacingCommand>(Target(), text, indices, std::move(spacing));
        });
    });
}

bool FontModel::ShiftGlyphs(std::vector<int> indices, ShiftDirection direction,
                            const QString& text) {
    return EditGlyphImages(indices, text, [direction](GlyphRecord& glyph, std::int32_t height) {
        ShiftGlyphImage(glyph, height, direction);
    });
}

bool FontModel::ClearGlyphs(std::vector<int> indices, const QString& text) {
    return EditGlyphImages(indices, text, ClearGlyphImage);
}

// Works on copies, so the document stays as it was until the command is run. The budget is not
// checked here, so edit must not enlarge the pixels.
bool FontModel::EditGlyphImages(const std::vector<int>& indices, const QString& text,
                                const std::function<void(GlyphRecord&, std::int32_t)>& edit) {
    return Attempt(FirstOf(indices), [&] {
        if (!Holds(indices)) {
            return false;
        }
        return Run(indices.front(), [&] {
            std::vector<GlyphRecord> edited;
            edited.reserve(indices.size());
            for (int index : indices) {
                edited.push_back(document_.Glyph(index));
                edit(edited.back(), document_.Header().Height);
            }
            return std::make_unique<GlyphsCommand>(Target(), text, indices, std::move(edited));
        });
    });
}

bool FontModel::ReplaceGlyphs(std::vector<int> indices, std::vector<GlyphRecord> glyphs,
                              const QString& text) {
    return Attempt(FirstOf(indices), [&] {
        // Holds comes first because WithinBudget reads the glyphs at these indices.
        if (!Holds(indices) || indices.size() != glyphs.size() ||
            !WithinBudget(indices, SizesOf(glyphs))) {
            return false;
        }
        return Run(indices.front(), [&] {
            return std::make_unique<GlyphsCommand>(Target(), text, indices, std::move(glyphs));
        });
    });
}

bool FontModel::PutGlyphs(int first, std::vector<GlyphRecord> glyphs, const QString& text) {
    return Attempt(std::optional(first), [&] {
        if (!document_.HoldsGlyph(first) || glyphs.empty()) {
            return false;
        }
        // Splits the glyphs into those that replace and those that are appended. In a font of 10,
        // putting 5 at first = 8 gives held 2 and replaced 8 and 9; the other 3 need free slots
        // and count as new in the budget.
        const std::size_t held = static_cast<std::size_t>(document_.GlyphCount() - first);
        std::vector<int> replaced(std::min(held, glyphs.size()));
        std::iota(replaced.begin(), replaced.end(), first);
        if (!RoomFor(glyphs.size() - replaced.size()) || !WithinBudget(replaced, SizesOf(glyphs))) {
            return false;
        }
        return Run(first, [&] {
            return std::make_unique<PutCommand>(Target(), text, first, std::move(glyphs));
        });
    });
}

bool FontModel::InsertGlyphs(int index, std::vector<GlyphRecord> glyphs, const QString& text) {
    return Attempt(std::optional(index), [&] {
        // An index equal to the glyph count is allowed and appends, which also lets a font with a
        // header but no glyphs receive its first ones.
        if (!document_.HasHeader() || index < 0 || index > document_.GlyphCount() ||
            glyphs.empty() || !RoomFor(glyphs.size()) || !WithinBudget({}, SizesOf(glyphs))) {
            return false;
        }
        return Run(index, [&] {
            return std::make_unique<InsertCommand>(Target(), text, index, std::move(glyphs));
        });
    });
}

bool FontModel::DeleteGlyphs(std::vector<int> indices) {
    return Attempt(FirstOf(indices), [&] {
        if (!Holds(indices)) {
            return false;
        }
        // Duplicates must go before the count is compared: in a font of 3 glyphs, the list 2, 1, 1
        // names only two, and one glyph would remain.
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        if (indices.size() >= static_cast<std::size_t>(document_.GlyphCount())) {
            Refuse(QStringLiteral(
                "В шрифте должен остаться хотя бы один символ: изменение не сделано."));
            return false;
        }
        return Run(indices.front(), [&] {
            return std::make_unique<DeleteCommand>(Target(), QStringLiteral("удаление символа"),
                                                   indices);
        });
    });
}

bool FontModel::MoveGlyphs(int first, int count, int to) {
    return Attempt(std::optional(first), [&] {
        // to is where the block starts after the move, so 3 glyphs of 10 can go no further than 7.
        // Subtracting from the count avoids the overflow that first + count could cause.
        if (!document_.HasHeader() || first < 0 || count < 1 || to < 0 ||
            count > document_.GlyphCount() - first || to > document_.GlyphCount() - count) {
            return false;
        }
        if (to == first) {
            return true;
        }
        return Run(first, [&] {
            return std::make_unique<MoveCommand>(Target(), QStringLiteral("перемещение символа"),
                                                 first, count, to);
        });
    });
}

bool FontModel::SetHeader(const FontHeader& header, RowEdge edge) {
    return Attempt(std::nullopt, [&] {
        if (!document_.HasHeader() || header.Height < 0) {
            return false;
        }
        const FontHeader& current = document_.Header();
        if (header == current) {
            return true;
        }
        const QString text = QStringLiteral("свойства шрифта");
        // With the same Height no pixels change, so edge has no effect and only the header values
        // are replaced.
        if (header.Height == current.Height) {
            return Run(std::nullopt, [&] {
                return std::make_unique<HeaderFieldsCommand>(Target(), text, header);
            });
        }
        std::vector<int> indices(static_cast<std::size_t>(document_.GlyphCount()));
        std::iota(indices.begin(), indices.end(), 0);
        std::vector<std::int64_t> sizes;
        for (int index : indices) {
            // The size each glyph would have at the new Height: 2 bytes a row and 20 rows make 40
            // bytes.
            sizes.push_back(PixelBytesOf(document_.Glyph(index).WidthBytes, header.Height));
        }
        if (!WithinBudget(indices, sizes)) {
            return false;
        }
        // WithinBudget lets an oversized glyph pass if it does not grow, so the 32-bit bound is
        // checked separately.
        const bool fits = std::all_of(sizes.begin(), sizes.end(), [](std::int64_t size) {
            return size <= std::numeric_limits<std::int32_t>::max();
        });
        if (!fits) {
            Refuse(HeightTooLarge);
            return false;
        }
        return Run(std::nullopt, [&] {
            // The row difference is negative when the font gets lower. It is taken while the
            // command is being built, when current still has the old Height.
            return std::make_unique<RowsCommand>(Target(), text, edge,
                                                 header.Height - current.Height, header);
        });
    });
}

bool FontModel::TrimBlankRows() {
    return Attempt(std::nullopt, [&] {
        if (document_.GlyphCount() <= 0) {
            return false;
        }
        // Only rows blank in every glyph count: with Height 16, 2 such rows at the top and 1 at
        // the bottom, 13 remain.
        const BlankRowCount blank = document_.BlankRows();
        // A font with no ink at all keeps its rows: there is nothing to fit them to.
        if (blank.top + blank.bottom == 0 || blank.top == document_.Header().Height) {
            return true;
        }
        return Run(std::nullopt, [&] {
            return std::make_unique<TrimRowsCommand>(Target(),
                                                     QStringLiteral("обрезка пустых строк"), blank);
        });
    });
}

// Out-of-range widths are brought to the nearest bound, so -5 gives 0. Without a header the height
// is 0 and the glyph has no pixel bytes. The budget is checked by the edit that puts the glyph in.
GlyphRecord FontModel::BlankGlyph(int widthPixels) const {
    const std::int32_t width = std::clamp(widthPixels, 0, MaxGlyphWidth);
    const std::int32_t height = document_.HasHeader() ? document_.Header().Height : 0;
    GlyphRecord glyph{width, WidthBytesOf(width), 0, 0, {}};
    glyph.Pixels.assign(static_cast<std::size_t>(PixelBytesOf(glyph.WidthBytes, height)), 0);
    return glyph;
}

// Turns the budgets into heights by dividing them by bytes per row: glyphs of 2 and 3 bytes are
// bounded by the glyph budget over 3 and the font's budget over 5. Glyphs of zero width take no
// space and are skipped, which also avoids dividing by zero.
std::int32_t FontModel::LargestHeight() const {
    std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    std::int64_t rowBytes = 0;
    for (const GlyphRecord& glyph : document_.Glyphs()) {
        if (glyph.WidthBytes > 0) {
            largest = std::min(largest, GlyphPixelBudget / glyph.WidthBytes);
            rowBytes += glyph.WidthBytes;
        }
    }
    if (rowBytes > 0) {
        largest = std::min(largest, DocumentPixelBudget / rowBytes);
    }
    const std::int32_t height = document_.HasHeader() ? document_.Header().Height : 0;
    // A font already over the budget still gets its present Height as the answer, never a smaller
    // one.
    return static_cast<std::int32_t>(std::max<std::int64_t>(largest, height));
}

} // namespace zarnik::ui
