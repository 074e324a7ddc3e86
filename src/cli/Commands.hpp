#pragma once

#include "CliSupport.hpp"

namespace zarnik::cli {

struct Command {
    std::string_view name;
    std::string_view summary;
    std::string_view usage;
    int (*run)(const Arguments& arguments);
};

extern const Command LogCommand;
extern const Command ResaveCommand;

} // namespace zarnik::cli
