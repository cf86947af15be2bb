#pragma once

#include <functional>

#include "platform_services.h"

namespace apology {

// What the application object does once it is up: builds Form1, shows it, calls `shown` and
// runs the message loop. Returns the exit code: 0 after Accept, 1 when the form could not be
// built (after the error box).
int RunApplication(const PlatformServices& services = {}, const std::function<void()>& shown = {});

}  // namespace apology
