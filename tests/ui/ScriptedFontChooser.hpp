#pragma once

#include "FontChooser.hpp"

#include <deque>
#include <vector>

namespace zarnik::testing {

// One opening of the font dialog: the fonts applied while it is open, in order, then the font
// confirmed with OK, or nothing for Cancel.
struct FontDialogScript {
    std::vector<QFont> applied;
    std::optional<QFont> confirmed;
};

// Plays the next script at each opening; with none left the dialog is cancelled at once.
class ScriptedFontChooser final : public ui::FontChooser {
public:
    std::optional<QFont> ChooseFont(QWidget& /*parent*/, const QFont& start,
                                    const std::function<void(const QFont&)>& apply) override {
        starts.push_back(start);
        if (scripts.empty()) {
            return std::nullopt;
        }
        const FontDialogScript script = scripts.front();
        scripts.pop_front();
        for (const QFont& font : script.applied) {
            apply(font);
        }
        return script.confirmed;
    }

    std::deque<FontDialogScript> scripts;
    // The font each opening started from.
    std::vector<QFont> starts;
};

} // namespace zarnik::testing
