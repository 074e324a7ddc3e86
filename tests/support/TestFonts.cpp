/*
 * Keeps the machine's own fonts out of a test run. One function points fontconfig at the tests'
 * configuration through the environment, and the other loads the shipped .ttf files and then looks
 * for foreign families in Qt's database. An empty string means success.
 */
#include "TestFonts.hpp"

#include <QDir>
#include <QFontDatabase>
#include <QSet>

namespace zarnik::testing {

void UseTestFontConfiguration() {
    qputenv("FONTCONFIG_FILE", ZARNIK_TEST_FONT_CONFIG);
}

QString RegisterTestFonts() {
    const QDir folder(QStringLiteral(ZARNIK_TEST_FONTS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    if (files.isEmpty()) {
        return QStringLiteral("no font files in ") + folder.path();
    }
    // One file may hold several families, so the names are taken from Qt, not from file names.
    QSet<QString> shipped;
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        // addApplicationFont gives -1 for a file it cannot load.
        if (id < 0) {
            return QStringLiteral("the font file %1 cannot be loaded").arg(folder.filePath(file));
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            shipped.insert(family);
        }
    }
    // Qt lists its generic families whatever the fonts.
    const QSet<QString> generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                                QStringLiteral("Serif")};
    for (const QString& family : QFontDatabase::families()) {
        if (!shipped.contains(family) && !generic.contains(family)) {
            return QStringLiteral("the font family '%1' is not one of the tests' own: run the "
                                  "test through CTest, which sets FONTCONFIG_FILE")
                .arg(family);
        }
    }
    return {};
}

} // namespace zarnik::testing
