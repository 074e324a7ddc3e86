#include "GuiSession.hpp"

namespace zarnik::cli {

namespace {

QtMessageHandler qtHandler = nullptr;

// Off a desktop session Qt warns that it has no runtime folder, which a tool that never uses one
// need not pass on to its user.
void DropRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    qtHandler(type, context, message);
}

} // namespace

GuiSession::PlatformChoice::PlatformChoice() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qtHandler = qInstallMessageHandler(DropRuntimeFolderWarning);
}

GuiSession::GuiSession() : application_(argc_, argv_) {}

} // namespace zarnik::cli
