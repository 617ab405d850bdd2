#pragma once

#include "common/result.hpp"

namespace scrivlet::platform {

// Whether the platform starts Scrivlet, in the tray, when the user logs in. What is asked is
// read from the platform's own record each time, never remembered here.
class LoginStart {
  public:
    virtual ~LoginStart() = default;

    virtual Result<bool> enabled() const = 0;
    virtual Result<void> set_enabled(bool enabled) const = 0;
};

} // namespace scrivlet::platform
