/*
 * Runs a check without root's rights by forking a child that gives them up for good, so the
 * calling test process stays root. The child's exit status carries the verdict back.
 */
#include "Unprivileged.hpp"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zarnik::testing {

void AsUnprivilegedUser(const ScratchFolder& folder, const std::function<void()>& check) {
    if (::geteuid() != 0) {
        check();
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user 'nobody' to run as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    ASSERT_EQ(::lchown(folder.path().c_str(), uid, gid), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
    }
    // Text still buffered at the fork would be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The groups go first: after setuid the process may no longer change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            std::fputs("cannot become nobody\n", stderr);
            ::_exit(2);
        }
        check();
        // _exit does not flush stdio, so the child's failure messages would be lost without this.
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the check as user nobody failed (status " << status << ")";
}

} // namespace zarnik::testing
