// The map of each font file, kept in the editor's settings by the file's canonical path.

#include "FontMapSettings.hpp"
#include "EditorSettings.hpp"
#include "RecentFiles.hpp"
#include "UserFolders.hpp"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zarnik;

namespace {

// Makes an empty file and returns its path as joined from the folder, not resolved. A failure ends
// the run, since a path without its file would test something else.
QString MadeFile(const QTemporaryDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot make %s", qPrintable(path));
    }
    return path;
}

} // namespace

class FontMapSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test method, so entries stored by one test neither show up in the next nor
    // shift its numbering.
    void init() { ui::EditorSettings().clear(); }

    void mapIsFoundByEverySpellingOfTheFile() {
        QTemporaryDir folder;
        const QString font = MadeFile(folder, QStringLiteral("font.fnt"));
        // The folder must exist, so that "sub/../font.fnt" below leads through a real place on the
        // disk to the same file.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        const QString link = folder.filePath(QStringLiteral("link.fnt"));
        QVERIFY(QFile::link(font, link));
        ui::FontMapSettings maps;
        QCOMPARE(maps.Map(font), std::nullopt);

        // Stored through the link and looked up through the file itself: both spellings must come
        // down to one key.
        maps.Store(link, "koi8-r");
        QCOMPARE(maps.Map(font), std::optional<std::string>("koi8-r"));
        QCOMPARE(maps.Map(folder.filePath(QStringLiteral("sub/../font.fnt"))),
                 std::optional<std::string>("koi8-r"));
        QCOMPARE(maps.Map(folder.filePath(QStringLiteral("other.fnt"))), std::nullopt);
    }

    void eachFileKeepsItsOwnLatestMap() {
        QTemporaryDir folder;
        const QString first = MadeFile(folder, QStringLiteral("first.fnt"));
        const QString second = MadeFile(folder, QStringLiteral("second.fnt"));
        ui::FontMapSettings maps;
        maps.Store(first, "cp1251");
        maps.Store(second, "text:Жёлтый");
        maps.Store(first, "U+0410-U+044F");
        // Each lookup uses a new object, so the maps must come from the settings and not from the
        // object that stored them.
        QCOMPARE(ui::FontMapSettings().Map(first), std::optional<std::string>("U+0410-U+044F"));
        QCOMPARE(ui::FontMapSettings().Map(second), std::optional<std::string>("text:Жёлтый"));
    }

    void keptBesideTheRecentFilesInTheEditorsSettings() {
        QTemporaryDir folder;
        const QString font = MadeFile(folder, QStringLiteral("font.fnt"));
        ui::RecentFiles().Add(font);
        ui::FontMapSettings().Store(font, "digits");
        QCOMPARE(ui::RecentFiles().Files(), QStringList{font});

        const QString file =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/zarnik-font-editor/zarnik-font-editor.conf");
        QVERIFY2(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")), qPrintable(file));
        const QSettings written(file, QSettings::IniFormat);
        // The settings were cleared first and one font was stored, so it stands at number 1, the
        // first index of a QSettings array.
        QCOMPARE(written.value(QStringLiteral("fontMaps/1/map")).toString(),
                 QStringLiteral("digits"));
        QCOMPARE(written.value(QStringLiteral("fontMaps/1/path")).toString(),
                 QFileInfo(font).canonicalFilePath());
    }

    void theFileStoredLongestAgoIsForgottenFirst() {
        // No such files exist; the maps must still be stored and found by these paths.
        const auto path = [](int i) { return QStringLiteral("/nonexistent/font-%1.fnt").arg(i); };
        ui::FontMapSettings maps;
        // The bound is inclusive, so one file more than Capacity is stored: 0 is pushed out, while
        // 1 and the newest stay. File 1 gets 0x20 + 1, hence the 0x21 expected below.
        for (int i = 0; i <= ui::FontMapSettings::Capacity; ++i) {
            maps.Store(path(i), "cp1251:0x" + QString::number(0x20 + i % 200, 16).toStdString());
        }
        QCOMPARE(maps.Map(path(0)), std::nullopt);
        QCOMPARE(maps.Map(path(1)), std::optional<std::string>("cp1251:0x21"));
        QVERIFY(maps.Map(path(static_cast<int>(ui::FontMapSettings::Capacity))).has_value());
    }
};

ZARNIK_EDITOR_TEST_MAIN(FontMapSettingsTest)
#include "FontMapSettingsTest.moc"
