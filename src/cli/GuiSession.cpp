#include "GuiSession.hpp"

namespace zarnik::cli {

GuiSession::PlatformChoice::PlatformChoice() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

GuiSession::GuiSession() : application_(argc_, argv_) {}

} // namespace zarnik::cli
