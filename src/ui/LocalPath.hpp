#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace zarnik::ui {

// A file name of the window as the system spells it, for the core that works on paths.
inline std::filesystem::path LocalPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

} // namespace zarnik::ui
