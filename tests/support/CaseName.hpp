#pragma once

#include <gtest/gtest.h>

#include <string>

namespace zarnik::testing {

// Names each row of a table of cases after its `name` member, so a failure says which row.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

} // namespace zarnik::testing
