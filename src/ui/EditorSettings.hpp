/*
 * Binds QSettings to one fixed user-scope file, so that a default-constructed object anywhere in
 * the editor reaches the same settings.
 */
#pragma once

#include <QSettings>

namespace zarnik::ui {

// The editor's settings file, $XDG_CONFIG_HOME/zarnik-font-editor/zarnik-font-editor.conf.
class EditorSettings final : public QSettings {
public:
    EditorSettings()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope,
                    QStringLiteral("zarnik-font-editor"), QStringLiteral("zarnik-font-editor")) {}
};

} // namespace zarnik::ui
