#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace zarnik::ui {

// The path as it fits into width: whole when it fits, otherwise with an ellipsis in the middle
// that keeps as much as possible of the part behind the last separator. A name that is too long
// even on its own keeps its end, where the extension is.
QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

// A label of fixed size showing a path, shortened in the middle when it is too long. Assistive
// technology gets the whole path.
class PathLabel final : public QLabel {
public:
    PathLabel(const QString& path, QWidget* parent);

    const QString& Path() const { return path_; }
    void SetPath(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowPath();

    QString path_;
};

} // namespace zarnik::ui
