// Writes a well-formed benchmark font of about the given size: make-bench-font PATH BYTES.
#include "BenchFonts.hpp"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-bench-font PATH BYTES\n";
        return 2;
    }
    try {
        zarnik::bench::WriteFontOfSize(argv[1], std::stoll(argv[2]));
    } catch (const std::exception& error) {
        std::cerr << "make-bench-font: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
