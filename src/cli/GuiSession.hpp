#pragma once

#include <QGuiApplication>

namespace zarnik::cli {

// The Qt application that drawing text needs, for the commands that render. It runs off screen
// unless QT_QPA_PLATFORM names a platform, so that no display is needed.
class GuiSession {
public:
    GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

private:
    // Chooses the platform; must come before the application is made.
    struct PlatformChoice {
        PlatformChoice();
    };

    PlatformChoice platform_;
    int argc_ = 1;
    char programName_[11] = "zarnik-fnt";
    char* argv_[2] = {programName_, nullptr};
    QGuiApplication application_;
};

} // namespace zarnik::cli
