#pragma once

#include "platform/linux/spawn_launcher.hpp"

namespace scrivlet {

// Keeps what this process and its web processes hold (clips, saved logins) to the user:
// files they create are the user's alone (umask 077; WebKit writes the page's storage
// with the umask's modes), a crash writes no core dump (a zero core limit, inherited by
// the web processes), and other processes cannot read this one's memory through /proc or
// a debugger (not dumpable). Answers what the session had, for the programs started for
// the user.
platform::Inherited make_process_private();

} // namespace scrivlet
