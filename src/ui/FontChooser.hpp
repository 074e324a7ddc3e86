#pragma once

#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

namespace zarnik::ui {

// How the window asks the user for the test symbol's font: the real font dialog in the program,
// scripted answers in tests.
class FontChooser {
public:
    virtual ~FontChooser() = default;

    // Opens the dialog on start. Each press of Apply hands the font shown to apply, with the
    // dialog still open. Returns the font confirmed with OK, or nothing on Cancel.
    virtual std::optional<QFont> ChooseFont(QWidget& parent, const QFont& start,
                                            const std::function<void(const QFont&)>& apply) = 0;
};

} // namespace zarnik::ui
