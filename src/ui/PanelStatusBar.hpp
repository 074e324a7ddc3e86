#pragma once

#include <QStatusBar>
#include <QString>

#include <initializer_list>
#include <vector>

namespace zarnik::ui {

class PathLabel;

// A status bar of text panels, left to right, with a size grip at its end. Each panel is as wide
// as its design width, or wider where the longest text it must show whole needs it in the bar's
// font; a text too long for its panel is shortened in the middle, as a path is.
class PanelStatusBar final : public QStatusBar {
public:
    struct Panel {
        int width;
        QString widestText;
    };

    PanelStatusBar(std::initializer_list<Panel> panels, QWidget* parent);

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitPanels();

    std::vector<Panel> design_;
    std::vector<PathLabel*> panels_;
};

} // namespace zarnik::ui
