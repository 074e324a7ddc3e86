#include "GuiSession.hpp"

#include <QGuiApplication>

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

class GuiSession {
public:
    GuiSession() : application_(argc_, argv_) {}

private:
    // Chooses the platform; must come before the application is made.
    struct PlatformChoice {
        PlatformChoice() {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            qtHandler = qInstallMessageHandler(DropRuntimeFolderWarning);
        }
    };

    PlatformChoice platform_;
    int argc_ = 1;
    char programName_[11] = "zarnik-fnt";
    char* argv_[2] = {programName_, nullptr};
    QGuiApplication application_;
};

} // namespace

void StartGuiSession() {
    static const GuiSession session;
}

} // namespace zarnik::cli
