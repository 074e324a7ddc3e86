/*
 * Drives the font model with long runs of random edits and checks that its undo history loses
 * nothing: undoing all steps must give back the first document, and redoing them the last. The
 * helpers above the test class build a random font, choose glyphs and make one edit, all drawing
 * from a single seeded generator that is passed along. A second test checks that edits which
 * change nothing, or are refused, leave no step.
 */
#include "FontBytes.hpp"
#include "FontModel.hpp"

#include <QTest>
#include <QUndoStack>

#include <numeric>
#include <random>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Twenty glyphs of Height 5 with widths from 0 to 13, so that empty glyphs and odd widths, whose
// last byte is half used, both occur.
FontDocument RandomFont(std::mt19937& random) {
    std::uniform_int_distribution<int> widths(0, 13);
    const std::int32_t height = 5;
    std::vector<GlyphRecord> glyphs;
    for (int n = 1; n <= 20; ++n) {
        const std::int32_t width = widths(random);
        // Some glyphs carry padding bytes beyond ceil(width / 2), as files may.
        const std::int32_t widthBytes = (width + 1) / 2 + (n % 4 == 0 ? 1 : 0);
        glyphs.push_back(PatternGlyph(n, width, widthBytes, height));
    }
    FontDocument document;
    if (!document.NewFont({height, 7, -1, 0, 2}, std::move(glyphs))) {
        qFatal("random font refused");
    }
    return document;
}

// Some glyphs of the font: one, a run, or scattered ones, ascending.
std::vector<int> RandomGlyphs(const FontDocument& document, std::mt19937& random) {
    // The distribution needs low <= high, so the document must hold at least one glyph when this
    // function is called.
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int count = document.GlyphCount();
    const int first = pick(0, count - 1);
    std::vector<int> glyphs;
    switch (pick(0, 2)) {
    case 0:
        glyphs.push_back(first);
        break;
    case 1:
        // The longest run ends on the last glyph: with 20 glyphs and first = 17 the length is 1 to
        // 3, which gives at most 17, 18, 19.
        glyphs.resize(static_cast<std::size_t>(pick(1, count - first)));
        std::iota(glyphs.begin(), glyphs.end(), first);
        break;
    default:
        // The step is at least 1, so the indices rise without duplicates, and first itself is
        // always among them.
        for (int index = first; index < count; index += pick(1, 4)) {
            glyphs.push_back(index);
        }
        break;
    }
    return glyphs;
}

// Has no padding bytes, unlike some of RandomFont's glyphs: width 7 gives (7 + 1) / 2 = 4 bytes a
// row. The caller passes the document's current height, which earlier edits may have changed.
GlyphRecord RandomGlyph(std::int32_t height, std::mt19937& random) {
    const int width = std::uniform_int_distribution<int>(0, 11)(random);
    return PatternGlyph(static_cast<int>(random() % 50), width, (width + 1) / 2, height);
}

// One random edit of any kind, through the model as the windows make them; some are refused.
void RandomEdit(ui::FontModel& model, std::mt19937& random) {
    const FontDocument& document = model.Document();
    // Needs a document with at least one glyph, as RandomGlyphs does.
    const int index = std::uniform_int_distribution<int>(0, document.GlyphCount() - 1)(random);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::int32_t height = document.Header().Height;
    switch (pick(0, 14)) {
    case 0:
    case 1: {
        for (int segment = pick(1, 4); segment > 0; --segment) {
            std::vector<PixelChange> changes;
            for (int i = pick(1, 6); i > 0; --i) {
                // Positions go past the edges on purpose: column -1 and row -1 lie outside any
                // glyph, and rows 5 and 6 lie below the starting Height of 5. The value stays
                // within the 4 bits of a pixel.
                changes.push_back(
                    {pick(-1, 14), pick(-1, 6), static_cast<std::uint8_t>(pick(0, 15))});
            }
            model.DrawPixels(index, changes, segment == 1 || pick(0, 9) == 0);
        }
        break;
    }
    case 2:
        model.SetGlyphWidth(RandomGlyphs(document, random), pick(0, 16));
        break;
    case 3:
        // The second spacing is left out about half the time, so the form of the call that sets
        // one side alone is tried too.
        model.SetSpacing(RandomGlyphs(document, random), pick(-9, 9),
                         pick(0, 1) == 0 ? std::optional(pick(-9, 9)) : std::nullopt,
                         QStringLiteral("пикселей слева"));
        break;
    case 4:
        model.ShiftGlyphs(RandomGlyphs(document, random), static_cast<ShiftDirection>(pick(0, 3)),
                          QStringLiteral("сдвиг"));
        break;
    case 5:
        model.ClearGlyphs(RandomGlyphs(document, random), QStringLiteral("очистка"));
        break;
    case 6: {
        FontHeader header = document.Header();
        // A new height adds or removes rows in the whole font, at the top or at the bottom. Undo
        // must bring back the pixels of removed rows, not just the old number. Zero is among the
        // heights tried.
        header.Height = pick(0, 9);
        model.SetHeader(header, pick(0, 1) == 0 ? RowEdge::Top : RowEdge::Bottom);
        break;
    }
    case 7: {
        const int value = pick(-1000, 1000);
        // The height is kept, so this edit touches the other header numbers alone, negative ones
        // included.
        model.SetHeader({height, value, -value, value / 3, 1}, RowEdge::Bottom);
        break;
    }
    case 8: {
        std::vector<GlyphRecord> glyphs;
        for (int n = pick(1, 3); n > 0; --n) {
            glyphs.push_back(pick(0, 1) == 0 ? model.BlankGlyph(pick(0, 9))
                                             : RandomGlyph(height, random));
        }
        // The position may equal the glyph count, which means after the last glyph.
        model.InsertGlyphs(pick(0, document.GlyphCount()), std::move(glyphs),
                           QStringLiteral("вставка символа"));
        break;
    }
    case 9:
        model.DeleteGlyphs(RandomGlyphs(document, random));
        break;
    case 10: {
        // Both ranges keep the run inside the font: with 20 glyphs and index 15 the count is at
        // most 5, and a run of 5 may go to positions 0 to 15.
        const int count = pick(1, document.GlyphCount() - index);
        model.MoveGlyphs(index, count, pick(0, document.GlyphCount() - count));
        break;
    }
    case 11: {
        std::vector<GlyphRecord> glyphs;
        // The glyphs put may reach past the end of the font, as when index is 19 of 20 and there
        // are four of them.
        for (int n = pick(1, 4); n > 0; --n) {
            glyphs.push_back(RandomGlyph(height, random));
        }
        model.PutGlyphs(index, std::move(glyphs), QStringLiteral("вставка"));
        break;
    }
    case 12: {
        std::vector<int> indices = RandomGlyphs(document, random);
        std::vector<GlyphRecord> glyphs;
        // One new glyph for each chosen index, since the two lists are matched by position.
        for (std::size_t n = 0; n < indices.size(); ++n) {
            glyphs.push_back(RandomGlyph(height, random));
        }
        model.ReplaceGlyphs(std::move(indices), std::move(glyphs), QStringLiteral("замена"));
        break;
    }
    case 13:
        model.TrimBlankRows();
        break;
    default:
        // Redo is drawn four times as often as undo. One edit in 15 comes here and one in five of
        // those undoes, so 3000 edits hold about 40 undos: enough to mix them with new edits
        // without eating up the history.
        if (pick(0, 4) == 0) {
            model.Undo();
        } else {
            model.Redo();
        }
        break;
    }
}

// Compares the header and the glyphs, padding bytes included wherever a glyph's comparison covers
// them.
bool SameDocument(const FontDocument& a, const FontDocument& b) {
    return a.Header() == b.Header() && a.Glyphs() == b.Glyphs();
}

} // namespace

class EditHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void undoingEveryEditGivesTheOriginalAndRedoingGivesTheEdited_data() {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1U, 2U, 3U}) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        }
    }

    void undoingEveryEditGivesTheOriginalAndRedoingGivesTheEdited() {
        QFETCH(unsigned, seed);
        // Font and edits come from this one generator, so a failing seed can be run again. The
        // sequence holds for one build only: the standard leaves the distributions' algorithms and
        // the order in which arguments are evaluated to the implementation.
        std::mt19937 random(seed);
        const FontDocument original = RandomFont(random);
        ui::FontModel model;
        model.Replace(original, QString());
        const QUndoStack& stack = model.UndoStack();
        for (int i = 0; i < 3000; ++i) {
            RandomEdit(model, random);
        }
        // Some edits are refused or change nothing and leave no step. This makes sure that enough
        // remain for the comparisons below to mean something.
        QVERIFY(stack.count() > 1000);
        // A copy, not a reference: the undoing below changes the model's own document.
        const FontDocument edited = model.Document();

        while (stack.canUndo()) {
            model.Undo();
        }
        QVERIFY(SameDocument(model.Document(), original));
        // The state right after Replace is the clean one, so undoing to the bottom must reach it
        // again.
        QVERIFY(stack.isClean());
        while (stack.canRedo()) {
            model.Redo();
        }
        QVERIFY(SameDocument(model.Document(), edited));
    }

    void anEditThatChangesNothingLeavesNoStep() {
        std::mt19937 random(7);
        ui::FontModel model;
        model.Replace(RandomFont(random), QString());
        const QUndoStack& stack = model.UndoStack();
        const int width = model.Document().Glyph(3).WidthPixels;
        // Setting the width a glyph already has succeeds but adds no step. The negative width
        // below is refused, also without a step: the return value tells the two apart, the stack
        // does not.
        QVERIFY(model.SetGlyphWidth({3}, width));
        // A stroke goes on only from its first segment.
        const PixelChange change{0, 0, 15};
        QVERIFY(!model.DrawPixels(3, {&change, 1}, false));
        QCOMPARE(stack.count(), 0);
        QVERIFY(!model.SetGlyphWidth({3}, -1));
        QCOMPARE(stack.count(), 0);
    }
};

QTEST_MAIN(EditHistoryTest)
#include "EditHistoryTest.moc"
