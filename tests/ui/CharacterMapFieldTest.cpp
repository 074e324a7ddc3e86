// The field of a character map: its presets, its refusals in Russian, and what it tells.

#include "CharacterMapField.hpp"
#include "UserFolders.hpp"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace zarnik;

namespace {

// The label as the widget holds it, as opposed to field.Message(), the text the field reports; the
// tests compare both. qFatal ends the program, so the reference returned is never to a missing
// label.
QLabel& Message(const ui::CharacterMapField& field) {
    auto* label = field.findChild<QLabel*>(QStringLiteral("MapMessage"));
    if (label == nullptr) {
        qFatal("no message line under the field");
    }
    return *label;
}

} // namespace

// Each test makes its own field without a parent and never shows it. That is why the message line
// is checked with isHidden, which tells an explicit hide, and not with isVisible, which would be
// false in any case.
class CharacterMapFieldTest : public QObject {
    Q_OBJECT

private slots:
    // A row names a preset by its index in the box and gives the text shown, the map text behind
    // it, the number of characters and the last one. Label and map text may differ, as in the last
    // three rows.
    void presetGivesItsMap_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("mapText");
        QTest::addColumn<int>("count");
        QTest::addColumn<uint>("last");
        QTest::newRow("cp1251") << 0 << "cp1251"
                                << "cp1251" << 223 << uint{U'я'};
        QTest::newRow("ascii") << 1 << "ascii"
                               << "ascii" << 95 << uint{U'~'};
        QTest::newRow("digits") << 2 << "digits"
                                << "digits" << 10 << uint{U'9'};
        // The count is 0xFE - 0x20 + 1 = 254 - 32 + 1 = 223, the same as for plain cp1251. Only
        // the last character tells the two apart: ю is byte 0xFE, я is byte 0xFF.
        QTest::newRow("cp1251 range") << 3 << "cp1251 0x20–0xFE (223)"
                                      << "cp1251:0x20-0xFE" << 223 << uint{U'ю'};
        QTest::newRow("ASCII range") << 4 << "ASCII 0x20–0x7E (95)"
                                     << "U+0020-U+007E" << 95 << uint{U'~'};
        QTest::newRow("digits as text") << 5 << "Цифры 0–9"
                                        << "0123456789" << 10 << uint{U'9'};
    }

    void presetGivesItsMap() {
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(QString, mapText);
        QFETCH(int, count);
        QFETCH(uint, last);
        ui::CharacterMapField field(nullptr);
        // Ties the box to the table above, whose rows cover indices 0 to 5: a preset added to the
        // box fails here until the number, and with it the table, is brought up to date.
        QCOMPARE(field.Box().count(), 6);
        field.Box().setCurrentIndex(index);
        QCOMPARE(field.Box().currentText(), shown);
        QCOMPARE(QString::fromStdString(field.MapText()), mapText);
        QVERIFY(field.IsValid());
        QVERIFY(field.Map().has_value());
        QCOMPARE(static_cast<int>(field.Map()->characters.size()), count);
        QCOMPARE(static_cast<uint>(field.Map()->characters.back()), last);
        QCOMPARE(field.Message(), QString());
        QVERIFY(Message(field).isHidden());

        // The way back: a map text set from outside must show the preset's label, so "0123456789"
        // appears as "Цифры 0–9". The box is first moved off its starting cp1251, or that row
        // would pass without SetMapText doing anything.
        ui::CharacterMapField shownAgain(nullptr);
        shownAgain.Box().setEditText(QStringLiteral("ascii"));
        shownAgain.SetMapText(mapText.toStdString());
        QCOMPARE(shownAgain.Box().currentText(), shown);
    }

    void startsWithCp1251AndTakesAnyMap() {
        ui::CharacterMapField field(nullptr);
        QCOMPARE(field.MapText(), std::string("cp1251"));
        QVERIFY(field.IsValid());
        field.SetMapText("U+0410-U+044F");
        QCOMPARE(field.Box().currentText(), QStringLiteral("U+0410-U+044F"));
        QVERIFY(field.IsValid());
        // 0x44F - 0x410 + 1 = 64 characters, from a text that is not among the presets and is
        // therefore shown as it stands.
        QCOMPARE(field.Map()->characters.size(), 64U);
    }

    void refusedTextShowsWhyAndGivesNoMap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("range backwards")
            << "U+007E-U+0020"
            << "Неверные символы: the range U+007E-U+0020 runs backwards";
        // 0x41 is the letter A and is accepted; 0x98 is the one byte that cp1251 leaves
        // unassigned, so the message names it alone.
        QTest::newRow("byte without a character")
            << "cp1251:0x41,0x98"
            << "Неверные символы: cp1251 has no character at 0x98";
        QTest::newRow("nothing") << ""
                                 << "Не задано ни одного символа";
        // 0x100 - 0x20 + 1 = 225 characters, two over the limit of 223. The text itself is well
        // formed, so the message has no "Неверные символы" prefix, unlike the two range and byte
        // errors above.
        QTest::newRow("more than a font holds")
            << "U+0020-U+0100"
            << "Задано символов: 225; шрифт вмещает не более 223";
    }

    void refusedTextShowsWhyAndGivesNoMap() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        ui::CharacterMapField field(nullptr);
        field.Box().setEditText(text);
        QVERIFY(!field.IsValid());
        QVERIFY(!field.Map().has_value());
        QCOMPARE(field.Message(), message);
        QCOMPARE(Message(field).text(), message);
        QVERIFY(!Message(field).isHidden());

        // A refusal must not stick: choosing a preset replaces the typed text, makes the field
        // valid again and hides the line.
        field.Box().setCurrentIndex(0);
        QVERIFY(field.IsValid());
        QVERIFY(Message(field).isHidden());
    }

    // The spies are attached after construction, so whatever the field emits while it sets up its
    // first map is not counted.
    void tellsEachChangeAndEachChangeOfValidity() {
        ui::CharacterMapField field(nullptr);
        QSignalSpy changes(&field, &ui::CharacterMapField::MapChanged);
        QSignalSpy validity(&field, &ui::CharacterMapField::ValidityChanged);
        // The field starts valid and this backwards range is refused, which gives the first
        // validity signal, false. The three texts that follow may add just one more, true, however
        // many of them are refused in between.
        field.Box().setEditText(QStringLiteral("U+007E-U+0020"));
        field.Box().setEditText(QStringLiteral("U+007E-"));
        field.Box().setEditText(QStringLiteral("U+007E"));
        field.Box().setEditText(QStringLiteral("ABC"));
        QCOMPARE(changes.count(), 4);
        QCOMPARE(validity.count(), 2);
        QCOMPARE(validity.at(0).at(0).toBool(), false);
        QCOMPARE(validity.at(1).at(0).toBool(), true);
    }
};

ZARNIK_EDITOR_TEST_MAIN(CharacterMapFieldTest)
#include "CharacterMapFieldTest.moc"
