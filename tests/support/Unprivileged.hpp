#pragma once

#include "FontBytes.hpp"

#include <functional>

namespace zarnik::testing {

// Runs check as a user without root's rights, so that permission checks are tested where the
// tests run as root too: in a child process that has become "nobody" (the folder and everything
// in it handed over to that user first), or directly when the tests do not run as root. A failed
// expectation in the child fails the calling test.
void AsUnprivilegedUser(const ScratchFolder& folder, const std::function<void()>& check);

} // namespace zarnik::testing
