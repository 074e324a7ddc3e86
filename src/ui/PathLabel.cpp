/*
 * Shortens a path to a pixel width by trying ever shorter candidates until one fits. PathLabel
 * keeps the whole path and works the shown text out again from it when the path, size or font
 * changes, so a label that widens regains what was cut.
 */
#include "PathLabel.hpp"

#include <QResizeEvent>

namespace zarnik::ui {

namespace {

const QString Ellipsis = QStringLiteral("…");

// A cut between the two halves of a surrogate pair would leave half a character.
bool SplitsCharacter(const QString& text, qsizetype cut) {
    return cut > 0 && cut < text.size() && text.at(cut - 1).isHighSurrogate();
}

} // namespace

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    if (fits(path)) {
        return path;
    }
    const qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    // The name keeps its leading separator; a path without one is all name.
    const QString name = separator < 0 ? path : path.mid(separator);
    const QString folder = separator < 0 ? QString() : path.left(separator);
    if (fits(Ellipsis + name)) {
        // With room for 8 characters of equal width, "/ab/cd/e.fnt" becomes "/…/e.fnt".
        for (qsizetype kept = folder.size(); kept > 0; --kept) {
            const QString candidate = folder.left(kept) + Ellipsis + name;
            if (!SplitsCharacter(folder, kept) && fits(candidate)) {
                return candidate;
            }
        }
        return Ellipsis + name;
    }
    // With room for 5, "longname.fnt" becomes "….fnt". If not even one character fits, the
    // ellipsis is returned, whatever its width.
    for (qsizetype kept = name.size() - 1; kept > 0; --kept) {
        const qsizetype cut = name.size() - kept;
        const QString candidate = Ellipsis + name.mid(cut);
        if (!SplitsCharacter(name, cut) && fits(candidate)) {
            return candidate;
        }
    }
    return Ellipsis;
}

PathLabel::PathLabel(const QString& path, QWidget* parent) : QLabel(parent), path_(path) {
    ShowPath();
}

void PathLabel::SetPath(const QString& path) {
    path_ = path;
    ShowPath();
}

void PathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowPath();
}

void PathLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ShowPath();
    }
}

void PathLabel::ShowPath() {
    setText(ElidePath(path_, fontMetrics(), contentsRect().width()));
    setAccessibleName(path_);
}

} // namespace zarnik::ui
