#pragma once
// Runs a piece of a test in a forked child, so that it may take limits the test itself must not
// (a smaller file size, another user) without touching the rest of the test program.

#include <functional>

namespace kt57::test {

// The exit status `body` returns in the child; -1 when the child did not exit normally.
int exitStatusInChild(const std::function<int()>& body);

// Drops root for an ordinary user and group, as root may write anywhere; true when it worked
// or the process was not root.
bool becomeOrdinaryUser();

// Lets files grow to `bytes` at the most, as on a full disk.
bool limitFileSize(long bytes);

} // namespace kt57::test
