#include "ExportDialog.hpp"
#include "UserFolders.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace zarnik;

namespace {

// Ten digit glyphs whose ink ends on row 7, and a glyph below them ending on row 9.
FontDocument DigitsFont() {
    std::vector<GlyphRecord> glyphs;
    for (int i = 0; i < 11; ++i) {
        GlyphRecord glyph{2, 1, 0, 1, PixelBytes(std::vector<std::uint8_t>(10, 0))};
        glyph.Pixels[static_cast<std::size_t>(i < 10 ? 6 : 8)] = 0xF0;
        glyphs.push_back(glyph);
    }
    FontDocument document;
    document.NewFont({10, 2, 0, 0, 0}, std::move(glyphs));
    return document;
}

template <typename Widget> Widget* Child(const QDialog& dialog, const char* name) {
    return dialog.findChild<Widget*>(QString::fromLatin1(name));
}

} // namespace

class ExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsFollowTheFileAndTheMap() {
        const FontDocument document = DigitsFont();
        ui::ExportDialog dialog(
            document, *charmap::ParseCharacterMap("digits").map,
            [](const QString&, const QString&) { return std::nullopt; }, nullptr);
        QCOMPARE(dialog.Problem(), QStringLiteral("Не указан файл"));
        QVERIFY(!dialog.Choice());
        Child<QLineEdit>(dialog, "FileField")->setText(QStringLiteral("/tmp/8px-font.bdf"));
        QCOMPARE(Child<QLineEdit>(dialog, "NameField")->text(), QStringLiteral("font_8px_font"));
        QCOMPARE(Child<QSpinBox>(dialog, "AscentBox")->value(), 7);
        QVERIFY(!Child<QSpinBox>(dialog, "ThresholdBox")->isEnabled());
        const auto choice = dialog.Choice();
        QVERIFY(choice);
        QCOMPARE(choice->format, formats::ExportFormat::Bdf);
        QCOMPARE(choice->options.map.text, std::string("digits"));
        QCOMPARE(choice->options.ascent.value_or(-1), 7);
    }

    void formatChangesTheExtensionAndOffersTheThreshold() {
        const FontDocument document = DigitsFont();
        ui::ExportDialog dialog(
            document, charmap::DefaultMap(),
            [](const QString&, const QString&) { return std::nullopt; }, nullptr);
        Child<QLineEdit>(dialog, "FileField")->setText(QStringLiteral("/tmp/my.bdf"));
        Child<QComboBox>(dialog, "FormatBox")->setCurrentIndex(4);
        QCOMPARE(Child<QLineEdit>(dialog, "FileField")->text(), QStringLiteral("/tmp/my.h"));
        QVERIFY(Child<QSpinBox>(dialog, "ThresholdBox")->isEnabled());
        Child<QSpinBox>(dialog, "ThresholdBox")->setValue(12);
        const auto choice = dialog.Choice();
        QVERIFY(choice);
        QCOMPARE(choice->format, formats::ExportFormat::Gfx);
        QCOMPARE(choice->path, std::filesystem::path("/tmp/my.h"));
        QCOMPARE(int(choice->options.threshold), 12);
    }

    void fileButtonAsksWithTheFormatsFileType() {
        const FontDocument document = DigitsFont();
        QString askedType;
        ui::ExportDialog dialog(
            document, charmap::DefaultMap(),
            [&askedType](const QString& type, const QString&) -> std::optional<QString> {
                askedType = type;
                return QStringLiteral("/tmp/sheet.png");
            },
            nullptr);
        Child<QComboBox>(dialog, "FormatBox")->setCurrentIndex(2);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("FileButton")),
                          Qt::LeftButton);
        QCOMPARE(askedType, QStringLiteral("PNG (*.png)"));
        QCOMPARE(Child<QLineEdit>(dialog, "FileField")->text(), QStringLiteral("/tmp/sheet.png"));
    }

    void badMapAndNameAreShownAndRefused_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problemStart");
        QTest::newRow("map backwards") << "U+0050-U+0040"
                                       << "good"
                                       << "Карта символов не понята";
        QTest::newRow("name with a dash") << "cp1251"
                                          << "my-font"
                                          << "Имя в C";
        QTest::newRow("name a keyword") << "cp1251"
                                        << "int"
                                        << "Имя в C";
    }

    void badMapAndNameAreShownAndRefused() {
        QFETCH(QString, map);
        QFETCH(QString, name);
        QFETCH(QString, problemStart);
        const FontDocument document = DigitsFont();
        ui::ExportDialog dialog(
            document, charmap::DefaultMap(),
            [](const QString&, const QString&) { return std::nullopt; }, nullptr);
        Child<QLineEdit>(dialog, "FileField")->setText(QStringLiteral("/tmp/f.c"));
        Child<QLineEdit>(dialog, "MapField")->setText(map);
        Child<QLineEdit>(dialog, "NameField")->clear();
        QTest::keyClicks(Child<QLineEdit>(dialog, "NameField"), name);
        QVERIFY2(dialog.Problem().startsWith(problemStart), qPrintable(dialog.Problem()));
        QCOMPARE(Child<QLabel>(dialog, "ProblemLabel")->text(), dialog.Problem());
        QVERIFY(!dialog.Choice());
    }
};

ZARNIK_EDITOR_TEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
