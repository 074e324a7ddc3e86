#pragma once

#include "StructureLog.hpp"

#include <QPlainTextEdit>
#include <QStringList>

namespace zarnik::ui {

// Keeps the structure log as the lines of a text box.
class MemoStructureLog final : public StructureLog {
public:
    explicit MemoStructureLog(QPlainTextEdit& memo) : memo_(memo) {}

    void AppendLine(const std::string& line) override;
    void Clear() override;

private:
    QPlainTextEdit& memo_;
};

// The lines of a text box; none for an empty one.
QStringList MemoLines(const QPlainTextEdit& memo);

} // namespace zarnik::ui
