#pragma once

#include <QString>
#include <QStringList>

namespace zarnik::ui {

// The fonts last opened or saved, newest first, kept in the user's settings from run to run.
class RecentFiles {
public:
    static constexpr qsizetype Capacity = 8;

    QStringList Files() const;
    // Puts fileName first, once, and forgets the oldest beyond Capacity.
    void Add(const QString& fileName);
};

} // namespace zarnik::ui
