#include "MemoryPolicy.hpp"

// Any library header tells whether this is the GNU C library.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zarnik::ui {

namespace {

// The C library's own first threshold; set explicitly, it no longer moves.
constexpr int LargeBlockBytes = 128 * 1024;

} // namespace

void ReturnLargeBlocksToSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
}

} // namespace zarnik::ui
