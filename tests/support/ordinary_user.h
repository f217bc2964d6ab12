// Checks that need an ordinary user's rights: root reads and writes any file whatever its
// permissions, so under root the check runs in a child process that gives up root for the user
// "nobody" (65534). Files the check uses must be reachable by that user.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace pz::test {

// Returns the check's result (true when it held); a failure when root cannot be given up.
template <class Check>
bool as_ordinary_user(Check check) {
    if (geteuid() != 0) return check();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        ADD_FAILURE() << "cannot give up root for the check";
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pz::test
