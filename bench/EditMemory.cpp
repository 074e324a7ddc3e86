// The peak memory of one kind of edit of a font: edit-memory FILE EDIT loads FILE into the
// editor's document model, makes the edit, undoes it and does it again, and prints the resident
// memory after the load and the peak of each of the three steps, in KB:
//   loaded do undo redo after cycled
// The peak is the kernel's VmHWM, set back to the resident memory before each step by writing 5
// to /proc/self/clear_refs, so that each step's peak is its own. "after" is the resident memory
// once the step is redone, "cycled" the same after RepeatedCycles more undos and redos. An edit
// the model refuses prints "refused", the peak of the attempt and the model's message instead;
// one that changes nothing, "unchanged".
// edit-memory FILE header-six changes the Width field six times and prints the resident memory
// after the load and after the six changes.

#include "FontModel.hpp"
#include "MemoryPolicy.hpp"
#include "ProcessMemory.hpp"
#include "StructureLog.hpp"

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>

namespace {

using zarnik::bench::ResetPeak;
using zarnik::bench::StatusKilobytes;

constexpr int RepeatedCycles = 5;

using zarnik::FontHeader;
using zarnik::GlyphRecord;
using zarnik::PixelChange;
using zarnik::RowEdge;
using zarnik::ShiftDirection;
using zarnik::ui::FontModel;

// The peak resident memory of one step, in KB.
long PeakOf(const std::function<void()>& step) {
    ResetPeak();
    step();
    return StatusKilobytes("VmHWM");
}

FontHeader WithHeight(FontHeader header, std::int32_t height) {
    header.Height = height;
    return header;
}

// A short stroke across the middle of glyph 1.
bool DrawStroke(FontModel& model) {
    const GlyphRecord& glyph = model.Document().Glyph(1);
    const std::int32_t y = model.Document().Header().Height / 2;
    std::vector<PixelChange> changes;
    for (std::int32_t x = 0; x < std::min(glyph.WidthPixels, 64); ++x) {
        changes.push_back({x, y, 15});
    }
    return model.DrawPixels(1, changes, true) &&
           model.DrawPixels(1, std::span(changes).first(changes.size() / 2), false);
}

// Each edit, given the model; setup prepares what the edit needs (room for a glyph, blank rows)
// before the memory after the load is taken.
struct Edit {
    std::function<bool(FontModel&)> setup;
    std::function<bool(FontModel&)> run;
};

const std::map<std::string, Edit>& Edits() {
    static const std::map<std::string, Edit> edits{
        {"stroke", {{}, DrawStroke}},
        {"width-narrower",
         {{},
          [](FontModel& m) {
              return m.SetGlyphWidth({1}, std::max(1, m.Document().Glyph(1).WidthPixels / 2));
          }}},
        {"width-4096", {{}, [](FontModel& m) { return m.SetGlyphWidth({1}, 4096); }}},
        {"width-500", {{}, [](FontModel& m) { return m.SetGlyphWidth({1}, 500); }}},
        {"spacing",
         {{}, [](FontModel& m) { return m.SetSpacing({1}, 3, 4, QStringLiteral("spacing")); }}},
        {"shift",
         {{},
          [](FontModel& m) {
              return m.ShiftGlyphs({1}, ShiftDirection::Left, QStringLiteral("shift"));
          }}},
        {"clear", {{}, [](FontModel& m) { return m.ClearGlyphs({1}, QStringLiteral("clear")); }}},
        {"header-fields",
         {{},
          [](FontModel& m) {
              FontHeader header = m.Document().Header();
              ++header.Width;
              return m.SetHeader(header, RowEdge::Bottom);
          }}},
        {"height-up",
         {{},
          [](FontModel& m) {
              const FontHeader& h = m.Document().Header();
              return m.SetHeader(WithHeight(h, h.Height + 1), RowEdge::Bottom);
          }}},
        {"height-down",
         {{},
          [](FontModel& m) {
              const FontHeader& h = m.Document().Header();
              return m.SetHeader(WithHeight(h, h.Height - 1), RowEdge::Bottom);
          }}},
        {"rows-top-added",
         {{},
          [](FontModel& m) {
              const FontHeader& h = m.Document().Header();
              return m.SetHeader(WithHeight(h, h.Height + 1), RowEdge::Top);
          }}},
        {"rows-top-removed",
         {{},
          [](FontModel& m) {
              const FontHeader& h = m.Document().Header();
              return m.SetHeader(WithHeight(h, h.Height - 1), RowEdge::Top);
          }}},
        {"trim-blank-rows",
         {[](FontModel& m) {
              const FontHeader& h = m.Document().Header();
              return m.SetHeader(WithHeight(h, h.Height + 1), RowEdge::Top);
          },
          [](FontModel& m) { return m.TrimBlankRows(); }}},
        {"insert",
         {[](FontModel& m) { return m.DeleteGlyphs({m.Document().GlyphCount() - 1}); },
          [](FontModel& m) {
              return m.InsertGlyphs(1, {m.BlankGlyph(m.Document().Glyph(1).WidthPixels)},
                                    QStringLiteral("insert"));
          }}},
        {"delete", {{}, [](FontModel& m) { return m.DeleteGlyphs({1}); }}},
        {"move", {{}, [](FontModel& m) { return m.MoveGlyphs(0, 1, 2); }}},
        {"put",
         {{},
          [](FontModel& m) {
              // As a paste does: copies of glyphs of the font over others.
              return m.PutGlyphs(
                  1, {m.Document().Glyph(m.Document().GlyphCount() - 1), m.Document().Glyph(0)},
                  QStringLiteral("paste"));
          }}},
        {"replace",
         {{},
          [](FontModel& m) {
              GlyphRecord glyph = m.Document().Glyph(0);
              glyph.Pixels.assign(glyph.Pixels.size(), 0x11);
              return m.ReplaceGlyphs({1}, {std::move(glyph)}, QStringLiteral("replace"));
          }}},
    };
    return edits;
}

int Usage() {
    std::cerr << "usage: edit-memory FILE EDIT, EDIT one of header-six";
    for (const auto& [name, edit] : Edits()) {
        std::cerr << ' ' << name;
    }
    std::cerr << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return Usage();
    }
    const std::string name = argv[2];
    const auto edit = Edits().find(name);
    if (name != "header-six" && edit == Edits().end()) {
        return Usage();
    }
    zarnik::ui::ReturnLargeBlocksToSystem();
    try {
        FontModel model;
        QString refusal;
        QObject::connect(&model, &FontModel::refused,
                         [&refusal](const QString& message) { refusal = message; });
        {
            zarnik::MemoryStructureLog log;
            zarnik::FontDocument document;
            if (!document.LoadFont(argv[1], log).Loaded()) {
                std::cerr << "edit-memory: " << argv[1] << ": not loaded\n";
                return 1;
            }
            model.Replace(std::move(document), QString::fromLocal8Bit(argv[1]));
        }
        if (name == "header-six") {
            const long loaded = StatusKilobytes("VmRSS");
            for (int i = 0; i < 6; ++i) {
                FontHeader header = model.Document().Header();
                header.Width += 1;
                if (!model.SetHeader(header, RowEdge::Bottom)) {
                    std::cerr << "edit-memory: the header change was refused\n";
                    return 1;
                }
            }
            std::cout << loaded << ' ' << StatusKilobytes("VmRSS") << '\n';
            return 0;
        }
        if (edit->second.setup && !edit->second.setup(model)) {
            std::cerr << "edit-memory: the setup of " << name << " was refused\n";
            return 1;
        }
        const long loaded = StatusKilobytes("VmRSS");
        bool done = false;
        const long doPeak = PeakOf([&] { done = edit->second.run(model); });
        if (done && model.UndoStack().index() == 0) {
            std::cout << "unchanged " << doPeak << '\n';
            return 0;
        }
        if (!done) {
            std::cout << "refused " << doPeak << ' '
                      << (refusal.isEmpty() ? std::string("(no message)") : refusal.toStdString())
                      << '\n';
            return 0;
        }
        const long undoPeak = PeakOf([&] { model.Undo(); });
        const long redoPeak = PeakOf([&] { model.Redo(); });
        if (!refusal.isEmpty()) {
            std::cerr << "edit-memory: " << refusal.toStdString() << '\n';
            return 1;
        }
        const long afterRedo = StatusKilobytes("VmRSS");
        for (int i = 0; i < RepeatedCycles; ++i) {
            model.Undo();
            model.Redo();
        }
        if (!refusal.isEmpty()) {
            std::cerr << "edit-memory: " << refusal.toStdString() << '\n';
            return 1;
        }
        std::cout << loaded << ' ' << doPeak << ' ' << undoPeak << ' ' << redoPeak << ' '
                  << afterRedo << ' ' << StatusKilobytes("VmRSS") << '\n';
    } catch (const std::exception& error) {
        std::cerr << "edit-memory: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
