// The model's commands: what each does to the glyph set, that one undo gives the bytes back,
// that the limits refuse with a message and nothing changed, and that an edit whose allocation
// fails at any point leaves the document and the undo stack exactly as they were.

#include "FontModel.hpp"
#include "FontBytes.hpp"

#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <new>
#include <numeric>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Allocations fail from the armed one on, once: the failure a tight memory would give.
long allocationsBeforeFailure = -1;

// Counts down to one failure. Armed with 2, it lets two allocations through and throws on the
// third; at -1 it is not armed and allocates normally.
void* Allocate(std::size_t size) {
    if (allocationsBeforeFailure == 0) {
        // Disarmed before the throw, so that whatever handles the failure can allocate again, and
        // so that a counter back at -1 tells the test that the failure did happen.
        allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0) {
        --allocationsBeforeFailure;
    }
    // malloc may answer a size of 0 with null, which would look like a failure here, so one byte
    // is asked for instead.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

} // namespace

// Replaces the global operator, so the countdown takes in the model's containers, but also
// anything the test itself allocates with new while it is armed.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Blocks come from malloc, so every form of delete has to hand them to free.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
// The sized forms are replaced too, because the compiler may call them when it knows the size;
// free has no need of it.
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

constexpr std::int32_t Height = 4;

// Widths run from 2 to 6 pixels and repeat every five glyphs, with two pixels to a byte rounded
// up: glyph 3 is 5 pixels in 3 bytes, glyph 5 is 2 pixels in 1. Order tells the glyphs apart by
// this number, so tests must build their originals here.
GlyphRecord Numbered(int n) {
    return PatternGlyph(n, n % 5 + 2, (n % 5 + 3) / 2, Height);
}

// Holds Numbered(1) to Numbered(count), so the glyph at index i is number i + 1. A refused font
// stops the run, as no later check would mean anything.
FontDocument FontOf(int count) {
    std::vector<GlyphRecord> glyphs;
    for (int n = 1; n <= count; ++n) {
        glyphs.push_back(Numbered(n));
    }
    FontDocument document;
    if (!document.NewFont({Height, 1, 2, 3, 4}, std::move(glyphs))) {
        qFatal("font refused");
    }
    return document;
}

// Which of the original glyphs stands at each place: its number, 0 for one that came in.
QList<int> Order(const FontDocument& document, int count) {
    QList<int> order;
    for (const GlyphRecord& glyph : document.Glyphs()) {
        // The whole record is compared, so an original whose width, spacing or pixels were edited
        // also counts as 0, just like a glyph that came in.
        int number = 0;
        for (int n = 1; n <= count; ++n) {
            if (glyph == Numbered(n)) {
                number = n;
            }
        }
        order << number;
    }
    return order;
}

bool Same(const FontDocument& a, const FontDocument& b) {
    return a.Header() == b.Header() && a.Glyphs() == b.Glyphs();
}

// The values travel as int through the test tables, and one test walks from the first to the last.
// Keep them contiguous, with InsertBlank first and ShiftOfARun last, and give a new one its cases
// in ArgumentsOf and Run.
enum Operation {
    InsertBlank,
    AppendBlank,
    DeleteOne,
    DeleteScattered,
    DeleteEvery,
    MoveRunRight,
    MoveOneLeft,
    PasteOverTheEnd,
    WidthOfARun,
    SpacingOfScattered,
    ShiftOfARun,
};

// The patterns are numbered from 100, beyond the small fonts whose order is checked after a paste,
// so Order finds none of them among the originals and reports 0.
std::vector<GlyphRecord> Pasted(int count) {
    std::vector<GlyphRecord> glyphs;
    for (int i = 0; i < count; ++i) {
        glyphs.push_back(PatternGlyph(100 + i, 3, 2, Height));
    }
    return glyphs;
}

// What an operation is given, made before it runs, so that a failure armed for the model's
// allocations meets none of the test's own.
struct Arguments {
    // Zero-based places in the font, while the model's messages count glyphs from 1.
    std::vector<int> indices;
    std::vector<GlyphRecord> glyphs;
};

// Reads the model as it stands, so call it again after an edit that changes the glyph count.
Arguments ArgumentsOf(const ui::FontModel& model, Operation operation) {
    const int count = model.Document().GlyphCount();
    switch (operation) {
    case InsertBlank:
    case AppendBlank:
        return {{}, {model.BlankGlyph(3)}};
    case DeleteOne:
        return {{1}, {}};
    case DeleteScattered:
        // Given out of order on purpose: the model must delete the right glyphs whichever index
        // comes first.
        return {{3, 0}, {}};
    case DeleteEvery: {
        std::vector<int> every(static_cast<std::size_t>(count));
        std::iota(every.begin(), every.end(), 0);
        return {every, {}};
    }
    case PasteOverTheEnd:
        return {{}, Pasted(3)};
    case WidthOfARun:
        return {{0, 1, 2}, {}};
    case SpacingOfScattered:
        return {{0, 2}, {}};
    case ShiftOfARun:
        return {{1, 2}, {}};
    case MoveRunRight:
    case MoveOneLeft:
        // The moves take plain numbers, which Run passes itself.
        break;
    }
    return {};
}

// Takes the arguments by value and moves them on, and the texts are literals built at compile
// time, so Run adds no copies of its own to the allocations being counted. The result is the
// model's own answer: true when the edit was made.
bool Run(ui::FontModel& model, Operation operation, Arguments arguments) {
    const int count = model.Document().GlyphCount();
    switch (operation) {
    case InsertBlank:
        return model.InsertGlyphs(1, std::move(arguments.glyphs), QStringLiteral("вставка"));
    case AppendBlank:
        return model.InsertGlyphs(count, std::move(arguments.glyphs), QStringLiteral("добавление"));
    case DeleteOne:
    case DeleteScattered:
    case DeleteEvery:
        return model.DeleteGlyphs(std::move(arguments.indices));
    case MoveRunRight:
        // The run of two that starts at 0 ends up starting at place 1, so 1 2 3 4 becomes 3 1 2 4.
        return model.MoveGlyphs(0, 2, 1);
    case MoveOneLeft:
        // The last number is the place to arrive at, not a distance: the glyph at 2 goes to 1,
        // giving 1 3 2 4.
        return model.MoveGlyphs(2, 1, 1);
    case PasteOverTheEnd:
        // Starts on the last glyph: the first pasted glyph replaces it and the other two are
        // appended.
        return model.PutGlyphs(count - 1, std::move(arguments.glyphs), QStringLiteral("вставка"));
    case WidthOfARun:
        // No numbered glyph is 9 pixels wide, so each chosen one really changes.
        return model.SetGlyphWidth(std::move(arguments.indices), 9);
    case SpacingOfScattered:
        return model.SetSpacing(std::move(arguments.indices), 3, std::nullopt,
                                QStringLiteral("пикселей слева"));
    case ShiftOfARun:
        return model.ShiftGlyphs(std::move(arguments.indices), ShiftDirection::Down,
                                 QStringLiteral("сдвиг"));
    }
    return false;
}

// For tests that arm no failure, where it does not matter when the arguments are allocated.
bool Run(ui::FontModel& model, Operation operation) {
    return Run(model, operation, ArgumentsOf(model, operation));
}

const QString Limit =
    QStringLiteral("В шрифте может быть не больше 223 символов: изменение не сделано.");

} // namespace

class FontModelTest : public QObject {
    Q_OBJECT

private slots:
    void commandsAreOneStepEach_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("operation");
        // The original glyphs in their places afterwards, 0 for a new one; empty when refused.
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QString>("message");
        QTest::newRow("insert a blank glyph")
            << 3 << int(InsertBlank) << QList<int>{1, 0, 2, 3} << QString();
        QTest::newRow("append a blank glyph")
            << 3 << int(AppendBlank) << QList<int>{1, 2, 3, 0} << QString();
        QTest::newRow("insert at the limit") << 223 << int(InsertBlank) << QList<int>{} << Limit;
        QTest::newRow("append at the limit") << 223 << int(AppendBlank) << QList<int>{} << Limit;
        QTest::newRow("delete one") << 4 << int(DeleteOne) << QList<int>{1, 3, 4} << QString();
        // Indices 3 and 0 are glyphs 4 and 1, which leaves 2, 3 and 5.
        QTest::newRow("delete scattered")
            << 5 << int(DeleteScattered) << QList<int>{2, 3, 5} << QString();
        QTest::newRow("delete every glyph")
            << 2 << int(DeleteEvery) << QList<int>{}
            << QStringLiteral(
                   "В шрифте должен остаться хотя бы один символ: изменение не сделано.");
        QTest::newRow("move a run right")
            << 4 << int(MoveRunRight) << QList<int>{3, 1, 2, 4} << QString();
        QTest::newRow("move one left")
            << 4 << int(MoveOneLeft) << QList<int>{1, 3, 2, 4} << QString();
        QTest::newRow("paste over the end appends")
            << 3 << int(PasteOverTheEnd) << QList<int>{1, 2, 0, 0, 0} << QString();
        // Three glyphs from place 221 on would make 224, one past the limit, although the first of
        // them only replaces a glyph.
        QTest::newRow("paste past the limit")
            << 222 << int(PasteOverTheEnd) << QList<int>{} << Limit;
        QTest::newRow("width of a run")
            << 4 << int(WidthOfARun) << QList<int>{0, 0, 0, 4} << QString();
        QTest::newRow("spacing of scattered glyphs")
            << 3 << int(SpacingOfScattered) << QList<int>{0, 2, 0} << QString();
        QTest::newRow("shift of a run")
            << 3 << int(ShiftOfARun) << QList<int>{1, 0, 0} << QString();
    }

    // An empty order stands for a refusal: one message, the same bytes and no undo step. Otherwise
    // the edit must add exactly one step, which Undo and Redo carry back and forth without losing
    // a byte.
    void commandsAreOneStepEach() {
        QFETCH(int, count);
        QFETCH(int, operation);
        QFETCH(QList<int>, order);
        QFETCH(QString, message);
        ui::FontModel model;
        model.Replace(FontOf(count), QString());
        const FontDocument original = model.Document();
        // Listens only from here on, so the count covers the command under test and not the
        // loading of the font.
        QSignalSpy refusals(&model, &ui::FontModel::refused);

        const bool done = Run(model, static_cast<Operation>(operation));
        QCOMPARE(done, !order.isEmpty());
        QCOMPARE(refusals.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(refusals.first().first().toString(), message);
        }
        if (!done) {
            QVERIFY(Same(model.Document(), original));
            // Replace leaves the undo stack empty, so any step found here would come from the
            // refused command.
            QCOMPARE(model.UndoStack().count(), 0);
            return;
        }
        QCOMPARE(Order(model.Document(), count), order);
        QCOMPARE(model.UndoStack().count(), 1);
        const FontDocument edited = model.Document();
        model.Undo();
        QVERIFY(Same(model.Document(), original));
        model.Redo();
        QVERIFY(Same(model.Document(), edited));
    }

    // No font, no glyph to work on: every command is refused, with no step.
    void withoutAFontEveryCommandIsRefused() {
        ui::FontModel model;
        for (int operation = InsertBlank; operation <= ShiftOfARun; ++operation) {
            QVERIFY(!Run(model, static_cast<Operation>(operation)));
        }
        QVERIFY(!model.TrimBlankRows());
        QVERIFY(!model.SetHeader({Height, 0, 0, 0, 0}, RowEdge::Top));
        const PixelChange change{0, 0, 1};
        // The change is passed as a pointer and a length, a span of one pixel.
        QVERIFY(!model.DrawPixels(0, {&change, 1}, true));
        QCOMPARE(model.UndoStack().count(), 0);
        QVERIFY(!model.Document().HasHeader());
    }

    void aTallerFontMovesTheGlyphsDownAndTrimmingTakesTheBlankRowsOff() {
        ui::FontModel model;
        model.Replace(FontOf(3), QString());
        const FontDocument original = model.Document();
        FontHeader header = original.Header();
        header.Height = Height + 3;
        header.A = -5;
        // Height and another header field change in one call, which must be one undo step.
        QVERIFY(model.SetHeader(header, RowEdge::Top));
        QCOMPARE(model.Document().Header(), header);
        const GlyphRecord& moved = model.Document().Glyph(1);
        const std::size_t rowBytes = static_cast<std::size_t>(moved.WidthBytes);
        // Rows are stored from the top. This glyph has 2 bytes a row, so 6 zero bytes come first
        // and its old rows follow unchanged.
        QVERIFY(std::all_of(moved.Pixels.begin(), moved.Pixels.begin() + 3 * rowBytes,
                            [](std::uint8_t b) { return b == 0; }));
        QVERIFY(std::equal(original.Glyph(1).Pixels.begin(), original.Glyph(1).Pixels.end(),
                           moved.Pixels.begin() + 3 * rowBytes));
        QVERIFY(model.TrimBlankRows());
        QCOMPARE(model.Document().Header().Height, Height - model.Document().BlankRows().top);
        // The expected font is built from the original with the document's own operations.
        // Trimming must take off the three added rows along with any blank rows the original had,
        // while the other header fields keep their new values.
        QVERIFY(Same(model.Document(), [&] {
            FontDocument trimmed = original;
            trimmed.SetHeaderFields(header.Width, header.A, header.B, header.C);
            const BlankRowCount blank = original.BlankRows();
            trimmed.RemoveRows(RowEdge::Top, blank.top);
            trimmed.RemoveRows(RowEdge::Bottom, blank.bottom);
            return trimmed;
        }()));
        // Two steps to take back: the trimming, then the header with its added rows.
        model.Undo();
        model.Undo();
        QVERIFY(Same(model.Document(), original));
    }

    void editsPastTheBudgetAreRefusedWithAMessage() {
        ui::FontModel model;
        model.Replace(FontOf(2), QString());
        QSignalSpy refusals(&model, &ui::FontModel::refused);
        FontHeader header = model.Document().Header();
        // Glyph 1 is 2 bytes a row: 256 MB of them are 128 Mi rows.
        header.Height = 200 << 20;
        // 200 Mi rows of 2 bytes would take 400 MB, well over the budget.
        QVERIFY(!model.SetHeader(header, RowEdge::Bottom));
        QCOMPARE(refusals.count(), 1);
        QCOMPARE(refusals.first().first().toString(),
                 QStringLiteral("Символ 1 занял бы больше 256 МБ: изменение не сделано."));
        QCOMPARE(model.Document().Header().Height, Height);
        // The largest height the model reports must lie below one it has just refused.
        QVERIFY(model.LargestHeight() < header.Height);
    }

    void aStrokeIsOneStepThatItsSegmentsExtend() {
        ui::FontModel model;
        model.Replace(FontOf(3), QString());
        const FontDocument original = model.Document();
        // Both segments touch pixel (0, 0), first with 15 and then with 3. Undo must bring back
        // its value from before the stroke, not the 15 in between.
        const PixelChange first[] = {{0, 0, 15}, {1, 0, 15}};
        const PixelChange second[] = {{0, 0, 3}, {1, 1, 7}};
        // The last argument tells whether a stroke begins; with false the pixels join the step
        // already on the stack.
        QVERIFY(model.DrawPixels(1, first, true));
        QVERIFY(model.DrawPixels(1, second, false));
        QCOMPARE(model.UndoStack().count(), 1);
        // Another glyph, or a stroke undone, takes no further segment.
        QVERIFY(!model.DrawPixels(2, second, false));
        const FontDocument drawn = model.Document();
        model.Undo();
        QVERIFY(Same(model.Document(), original));
        // With its step undone the stroke is over; extending it would change the font outside the
        // undo history.
        QVERIFY(!model.DrawPixels(1, second, false));
        model.Redo();
        QVERIFY(Same(model.Document(), drawn));
        // These pixels already hold these values after the redo, yet beginning a stroke still
        // makes a step of its own.
        QVERIFY(model.DrawPixels(1, second, true));
        QCOMPARE(model.UndoStack().count(), 2);
    }

    void aFailedAllocationLeavesDocumentAndStackAsTheyWere_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        // The message names the first glyph the edit touches, counted from 1: inserting at index 1
        // names glyph 2, pasting at index 3 names glyph 4.
        const QString second = QStringLiteral("Недостаточно памяти для изменения символа 2");
        const QString first = QStringLiteral("Недостаточно памяти для изменения символа 1");
        QTest::newRow("insert") << int(InsertBlank) << second;
        QTest::newRow("delete") << int(DeleteOne) << second;
        QTest::newRow("move") << int(MoveRunRight) << first;
        QTest::newRow("paste") << int(PasteOverTheEnd)
                               << QStringLiteral("Недостаточно памяти для изменения символа 4");
        QTest::newRow("width") << int(WidthOfARun) << first;
        QTest::newRow("spacing") << int(SpacingOfScattered) << first;
        QTest::newRow("shift") << int(ShiftOfARun) << second;
    }

    // Every allocation the edit makes fails in turn, until one run gets through.
    void aFailedAllocationLeavesDocumentAndStackAsTheyWere() {
        QFETCH(int, operation);
        QFETCH(QString, message);
        ui::FontModel model;
        model.Replace(FontOf(4), QString());
        // Puts one step on the stack beforehand, so a failed edit has something to damage; the
        // count must stay at 1.
        QVERIFY(model.SetGlyphWidth({3}, 1));
        const FontDocument before = model.Document();
        QSignalSpy refusals(&model, &ui::FontModel::refused);
        int failures = 0;
        // An edit that makes seven allocations fails with the counter armed at 0 to 6 and gets
        // through at 7, which ends the loop.
        for (long allocations = 0;; ++allocations) {
            // Made anew each time, because Run moves them away, and before the counter is armed.
            Arguments arguments = ArgumentsOf(model, static_cast<Operation>(operation));
            allocationsBeforeFailure = allocations;
            const bool done = Run(model, static_cast<Operation>(operation), std::move(arguments));
            // Only a failure that fired leaves -1; an edit that got through leaves 0, its
            // allocations having used up the count exactly.
            const bool failed = allocationsBeforeFailure == -1;
            // Disarmed before the checks, which may allocate themselves and would otherwise meet
            // the failure left over.
            allocationsBeforeFailure = -1;
            if (!failed) {
                QVERIFY(done);
                break;
            }
            ++failures;
            QVERIFY(!done);
            QVERIFY(Same(model.Document(), before));
            QCOMPARE(model.UndoStack().count(), 1);
            QCOMPARE(refusals.count(), failures);
            QCOMPARE(refusals.last().first().toString(), message);
        }
        // Without this the test would pass even if the counter never reached the model's
        // allocations.
        QVERIFY(failures > 0);
        QCOMPARE(model.UndoStack().count(), 2);
        // Takes back the edit that succeeded, but not the width change made before it.
        model.Undo();
        QVERIFY(Same(model.Document(), before));
    }
};

QTEST_GUILESS_MAIN(FontModelTest)
#include "FontModelTest.moc"
