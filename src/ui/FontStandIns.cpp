/*
 * Registers Liberation Sans with Qt as the family to use when Tahoma or Arial is missing.
 */
#include "FontStandIns.hpp"

#include <QFont>

namespace zarnik::ui {

void InstallFontStandIns() {
    const QString standIn = QStringLiteral("Liberation Sans");
    QFont::insertSubstitution(QStringLiteral("Tahoma"), standIn);
    QFont::insertSubstitution(QStringLiteral("Arial"), standIn);
}

} // namespace zarnik::ui
