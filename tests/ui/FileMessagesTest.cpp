/*
 * Checks the exact texts that LoadMessage and SaveMessage build from a FileOutcome. Each data
 * table pairs an outcome with its full expected message, and the test passes the outcome on with
 * the fixed path /f/a.fnt. The outcomes are made by hand, so no file is touched and no window is
 * needed.
 */
#include "FileMessages.hpp"

#include <QTest>

#include <cerrno>
#include <cstring>

using namespace zarnik;

// Lets a FileOutcome travel through a test data column. It must stand at global scope and before
// the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(zarnik::FileOutcome)

// The editor's words for what became of a file: the two fixed boxes keep their text as their
// first line and name the file and the reason below it; a whole load or save says nothing.
class FileMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void loadMessages_data() {
        QTest::addColumn<FileOutcome>("outcome");
        QTest::addColumn<QString>("text");
        const QString cannotOpen = QStringLiteral("Невозможно открыть файл!\n/f/a.fnt: ");
        // A default outcome means success, and an empty text means there is nothing to show.
        QTest::newRow("read whole") << FileOutcome{} << QString();
        // The expected reason also comes from strerror, so the row holds whatever language the
        // system reports errors in.
        QTest::newRow("missing") << FileOutcome::SystemError(FileOutcomeCode::CannotOpen, ENOENT)
                                 << cannotOpen + QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("folder") << FileOutcome::NotRegular(FileType::Directory)
                                << cannotOpen + QStringLiteral("это папка, а не файл");
        QTest::newRow("fifo") << FileOutcome::NotRegular(FileType::Fifo)
                              << cannotOpen + QStringLiteral("это именованный канал, а не файл");
        // The file ends inside glyph 3, so 3 - 1 = 2 whole glyphs are kept.
        QTest::newRow("cut short")
            << FileOutcome::Damage(FileOutcomeCode::EndsInsideGlyph, 3, 0)
            << QStringLiteral("Файл обрывается внутри символа 3. Загружены только целые символы "
                              "(2); при сохранении будут записаны только они.");
        // Glyph 2 with the value -1. Unlike a file cut short, this loads nothing.
        QTest::newRow("negative WidthBytes")
            << FileOutcome::Damage(FileOutcomeCode::NegativeWidthBytes, 2, -1)
            << QStringLiteral("Файл повреждён: у символа 2 отрицательная ширина в байтах (-1). "
                              "Шрифт не загружен.");
    }

    void loadMessages() {
        QFETCH(FileOutcome, outcome);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ui::LoadMessage("/f/a.fnt", outcome)), text);
    }

    void saveMessages_data() {
        QTest::addColumn<FileOutcome>("outcome");
        QTest::addColumn<QString>("text");
        const QString cannotOpen =
            QStringLiteral("Невозможно открыть файл для сохранения!\n/f/a.fnt: ");
        QTest::newRow("written") << FileOutcome{} << QString();
        // A missing name is silent, just like success.
        QTest::newRow("empty name") << FileOutcome{FileOutcomeCode::NoFileName} << QString();
        QTest::newRow("read-only folder")
            << FileOutcome::SystemError(FileOutcomeCode::CannotOpen, EACCES)
            << cannotOpen + QString::fromLocal8Bit(std::strerror(EACCES));
        QTest::newRow("device") << FileOutcome::NotRegular(FileType::CharacterDevice)
                                << cannotOpen + QStringLiteral("это устройство, а не файл");
        // The file did open here, so the text differs from the fixed box and adds that the earlier
        // file is unchanged.
        QTest::newRow("disk full")
            << FileOutcome::SystemError(FileOutcomeCode::WriteFailed, ENOSPC)
            << QStringLiteral("Шрифт не сохранён в /f/a.fnt: ") +
                   QString::fromLocal8Bit(std::strerror(ENOSPC)) +
                   QStringLiteral(". Прежний файл с этим именем, если он был, остался без "
                                  "изменений.");
    }

    void saveMessages() {
        QFETCH(FileOutcome, outcome);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ui::SaveMessage("/f/a.fnt", outcome)), text);
    }
};

QTEST_GUILESS_MAIN(FileMessagesTest)
#include "FileMessagesTest.moc"
