#pragma once

#include <string_view>

namespace apology::startup {

// The whole of `apology-generator --help`, the Qt window's.
inline constexpr std::string_view kWindowUsage =
    R"(Usage: apology-generator [-platform NAME] [-display DISPLAY] [-session ID]

Shows a small yellow window that jumps to a new place every 2.5 seconds with a new
apology, until its Accept button is pressed.

Options:
  -h, --help          print this help and exit
  --version           print the version and exit

Qt's options it keeps, also written with two dashes, the value as the next argument
(never one that begins with a dash):
  -platform NAME      the Qt platform plugins to try, in order, as QT_QPA_PLATFORM
  -display DISPLAY    the X display to open, in place of DISPLAY
  -session ID         the session a session manager restores (there is nothing to restore)
It refuses every other argument, Qt's other options too.

Environment:
  DISPLAY             the X display to open
  WAYLAND_DISPLAY     the Wayland display to open
  QT_QPA_PLATFORM     the Qt platform plugins to try (default: xcb;wayland, X11 first)
  QT_SCALE_FACTOR     scales the window and its contents
  SWAYSOCK            sway's IPC socket: on sway the window moves through it
  XDG_CACHE_HOME      where the font faces chosen are kept for the next start
                      (default: ~/.cache)

Exit status:
  0  Accept was pressed and the credit box closed, or the window was closed from
     outside (Alt+F4, the window manager's Close)
  1  no display could be opened, the display was lost, the timer could not be
     started, or --help or --version could not write its output
  2  bad usage: an unknown option, a missing value, or an argument

See apology-generator(6).
)";

// The whole of `apology-generator.exe --help`, the Win32 window's. It prints to the console it
// was started from, or into a message box.
inline constexpr std::string_view kWin32WindowUsage =
    R"(Usage: apology-generator [--help | --version]

Shows a small yellow window that jumps to a new place every 2.5 seconds with a new
apology, until its Accept button is pressed.

Options:
  -h, --help          print this help and exit
  --version           print the version and exit
It refuses every other argument.

Exit status:
  0  Accept was pressed and the credit box closed, or the window was closed from
     outside (Alt+F4, the taskbar's Close, the installer or the uninstaller)
  1  the window could not be made (an error box says why, such as "Not enough
     timers available"), or --help or --version could not write its output
  2  bad usage: an unknown option or an argument

It holds parts of the GCC and MinGW-w64 run times: their notices are in
THIRD-PARTY-NOTICES.txt beside it.
)";

}  // namespace apology::startup
