#include "TestFonts.hpp"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// The tests draw text as the commands do, which needs a Qt application, in the tests' own fonts,
// which the commands they run see as well. It is made only when tests run, not when they are
// listed at build time.
class QtApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        zarnik::testing::UseTestFontConfiguration();
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
        // A failure here would only skip the tests, which CTest counts as passed.
        if (const QString problem = zarnik::testing::RegisterTestFonts(); !problem.isEmpty()) {
            std::cerr << problem.toStdString() << '\n';
            std::exit(EXIT_FAILURE);
        }
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[10] = "cli_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
    return RUN_ALL_TESTS();
}
