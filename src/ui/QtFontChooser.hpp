#pragma once

#include "FontChooser.hpp"

namespace zarnik::ui {

// Qt's own font dialog with an Apply button added to its buttons.
class QtFontChooser final : public FontChooser {
public:
    std::optional<QFont> ChooseFont(QWidget& parent, const QFont& start,
                                    const std::function<void(const QFont&)>& apply) override;
};

} // namespace zarnik::ui
