/*
 * Keeps an editable combo box and the parse of its text in step. Every edit runs Reparse, which
 * gets the map text from MapText, stores the result in parse_, and only then updates the message
 * and emits the signals. Map, IsValid and Message read parse_, so they answer for the same text.
 */
#include "CharacterMapField.hpp"

#include "FontTypes.hpp"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zarnik::ui {

CharacterMapField::CharacterMapField(QWidget* parent)
    : QWidget(parent), box_(new QComboBox(this)), message_(new QLabel(this)) {
    box_->setObjectName(QStringLiteral("MapBox"));
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    for (const Preset& preset : Presets()) {
        box_->addItem(preset.name);
    }
    message_->setObjectName(QStringLiteral("MapMessage"));
    message_->setWordWrap(true);
    message_->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    layout->addWidget(message_);
    setFocusProxy(box_);
    // Connected after the presets are in, since filling the box changes its text; the call below
    // then parses the starting text once. Nothing can be connected to this object's signals yet,
    // so an owner has to read the starting state itself.
    connect(box_, &QComboBox::editTextChanged, this, &CharacterMapField::Reparse);
    Reparse();
}

const std::vector<CharacterMapField::Preset>& CharacterMapField::Presets() {
    static const std::vector<Preset> presets{
        {QStringLiteral("cp1251"), "cp1251"},
        {QStringLiteral("ascii"), "ascii"},
        {QStringLiteral("digits"), "digits"},
        {QStringLiteral("cp1251 0x20–0xFE (223)"), "cp1251:0x20-0xFE"},
        {QStringLiteral("ASCII 0x20–0x7E (95)"), "U+0020-U+007E"},
        {QStringLiteral("Цифры 0–9"), "0123456789"},
    };
    return presets;
}

std::string CharacterMapField::MapText() const {
    const QString shown = box_->currentText();
    for (const Preset& preset : Presets()) {
        if (shown == preset.name) {
            return preset.map;
        }
    }
    return shown.toStdString();
}

// The edit text leads to Reparse through editTextChanged, so nothing is parsed here. The map
// 0123456789 shows as "Цифры 0–9", which MapText turns back into 0123456789.
void CharacterMapField::SetMapText(const std::string& text) {
    for (const Preset& preset : Presets()) {
        if (text == preset.map) {
            box_->setEditText(preset.name);
            return;
        }
    }
    box_->setEditText(QString::fromStdString(text));
}

QString CharacterMapField::Message() const {
    switch (parse_.problem) {
    case charmap::MapProblem::None:
        break;
    case charmap::MapProblem::Empty:
        return QStringLiteral("Не задано ни одного символа");
    case charmap::MapProblem::TooManyCharacters:
        return QStringLiteral("Задано символов: %1; шрифт вмещает не более %2")
            .arg(parse_.count)
            .arg(GlyphTableSlots);
    case charmap::MapProblem::Malformed:
        return QStringLiteral("Неверные символы: %1").arg(QString::fromStdString(parse_.error));
    }
    return {};
}

void CharacterMapField::Reparse() {
    // Read before parse_ is overwritten, so that ValidityChanged goes out only when the answer
    // flips, while MapChanged goes out each time.
    const bool wasValid = IsValid();
    parse_ = charmap::ParseCharacterMap(MapText());
    message_->setText(Message());
    message_->setVisible(!IsValid());
    emit MapChanged();
    if (IsValid() != wasValid) {
        emit ValidityChanged(IsValid());
    }
}

} // namespace zarnik::ui
