#pragma once

#include <windows.h>

#include "platform_services.h"

namespace apology::win32 {

// What the application object does: builds Form1, shows it and runs the message loop.
// Returns the exit code: 0 after Accept, 1 when the form could not be built (after the
// error box, the window never shown).
int RunApplication(HINSTANCE instance, const PlatformServices& services = {});

}  // namespace apology::win32
