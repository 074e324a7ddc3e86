#pragma once

#include "TestSymbolFont.hpp"

#include <QValidator>

namespace zarnik::ui {

// Keeps the test symbol field to the characters a test symbol holds, counted as code points as
// the command line counts them, so that a character beyond the Basic Multilingual Plane counts
// once.
class TestSymbolValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override {
        return FitsTestSymbol(input) ? Acceptable : Invalid;
    }
};

} // namespace zarnik::ui
