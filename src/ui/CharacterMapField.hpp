#pragma once

#include "CharacterMap.hpp"

#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;

namespace zarnik::ui {

// Where the user says which character each glyph is: an editable list of presets that takes any
// map as zarnik-fnt new --chars does, and under it, while the text is refused, why in Russian.
class CharacterMapField final : public QWidget {
    Q_OBJECT

public:
    explicit CharacterMapField(QWidget* parent);

    // A preset's shown name and the map it stands for.
    struct Preset {
        QString name;
        const char* map;
    };
    static const std::vector<Preset>& Presets();

    // The map text of what is shown: a preset's map, else the text typed.
    std::string MapText() const;
    // Shows the map: by its preset's name when it is one.
    void SetMapText(const std::string& text);

    // The map of the text shown; none while it is refused.
    const std::optional<charmap::CharacterMap>& Map() const { return parse_.map; }
    const charmap::MapParse& Parse() const { return parse_; }
    bool IsValid() const { return parse_.map.has_value(); }
    // Why the text is refused, empty while it is taken.
    QString Message() const;

    QComboBox& Box() const { return *box_; }

signals:
    // After every change of the text.
    void MapChanged();
    void ValidityChanged(bool valid);

private:
    void Reparse();

    QComboBox* box_;
    QLabel* message_;
    charmap::MapParse parse_;
};

} // namespace zarnik::ui
