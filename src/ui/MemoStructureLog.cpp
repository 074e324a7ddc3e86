/*
 * Passes log lines to a plain text box and reads such a box back as lines.
 */
#include "MemoStructureLog.hpp"

namespace zarnik::ui {

void MemoStructureLog::AppendLine(const std::string& line) {
    memo_.appendPlainText(QString::fromStdString(line));
}

void MemoStructureLog::Clear() {
    memo_.clear();
}

QStringList MemoLines(const QPlainTextEdit& memo) {
    const QString text = memo.toPlainText();
    // Splitting an empty text would give one empty line, not none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace zarnik::ui
