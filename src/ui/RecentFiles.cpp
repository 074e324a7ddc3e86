/*
 * Reads the list from the settings on each call and cuts it to Capacity both when reading and when
 * writing.
 */
#include "RecentFiles.hpp"

#include "EditorSettings.hpp"

namespace zarnik::ui {

namespace {

const QString RecentFilesKey = QStringLiteral("recentFiles");

} // namespace

QStringList RecentFiles::Files() const {
    return EditorSettings().value(RecentFilesKey).toStringList().mid(0, Capacity);
}

void RecentFiles::Add(const QString& fileName) {
    QStringList files = Files();
    // Adding b to a, b, c gives b, a, c.
    files.removeAll(fileName);
    files.prepend(fileName);
    EditorSettings settings;
    settings.setValue(RecentFilesKey, files.mid(0, Capacity));
}

} // namespace zarnik::ui
