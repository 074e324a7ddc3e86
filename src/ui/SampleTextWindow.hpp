#pragma once

#include "SampleLayout.hpp"

#include <QImage>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zarnik::ui {

class FontModel;

// The window "Образец текста": a line of text set in the loaded font's glyphs, white on black as
// on a display, at 1:1 and magnified. The user chooses how characters map to glyph numbers.
// It follows every change of the document.
class SampleTextWindow final : public QWidget {
public:
    SampleTextWindow(const FontModel& model, QWidget* parent);

    // The line at 1:1: intensity n is the grey 17 n, from black to white.
    const QImage& Picture() const { return picture_; }
    // Sets the line again; only while the window is shown.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GlyphMapping Mapping() const;

    const FontModel& model_;
    QLineEdit* text_;
    QComboBox* codes_;
    QSpinBox* first_;
    QSpinBox* zoom_;
    QLabel* oneToOne_;
    QLabel* magnified_;
    QImage picture_;
};

} // namespace zarnik::ui
