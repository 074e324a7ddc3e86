/*
 * Gives every command one shape, its texts and a function returning the exit status, and declares
 * them extern, since const objects would otherwise be private to their source file.
 */
#pragma once

#include "CliSupport.hpp"

namespace zarnik::cli {

struct Command {
    std::string_view name;
    std::string_view summary;
    std::string_view usage;
    int (*run)(const Arguments& arguments);
};

extern const Command InfoCommand;
extern const Command LogCommand;
extern const Command ResaveCommand;
extern const Command ImportCommand;
extern const Command RenderCommand;
extern const Command CaptureCommand;
extern const Command NewCommand;
extern const Command ExportCommand;

} // namespace zarnik::cli
