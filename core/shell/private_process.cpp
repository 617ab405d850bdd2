#include "shell/private_process.hpp"

#include <sys/prctl.h>
#include <sys/stat.h>

namespace scrivlet {

platform::Inherited make_process_private() {
    platform::Inherited session{.umask = umask(077), .core_limit = {}};
    getrlimit(RLIMIT_CORE, &session.core_limit);
    // The hard limit stays, so that the user's own programs may raise theirs again.
    const rlimit no_core{.rlim_cur = 0, .rlim_max = session.core_limit.rlim_max};
    setrlimit(RLIMIT_CORE, &no_core);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    return session;
}

} // namespace scrivlet
