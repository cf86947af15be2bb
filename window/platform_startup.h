#pragma once

#include <string>

#include "window_command_line.h"

// What main does before and around building the application object, so that every way of
// failing to reach a display ends in one line on stderr and exit code 1, never in Qt's abort.
namespace apology::startup {

// False when there is nothing to connect to: no DISPLAY, no WAYLAND_DISPLAY, no -display
// and no platform of the user's own choosing. Prints the one line that says so.
bool HaveDisplayToTry(const CommandLine& line);

// Asks for XWayland first and native Wayland second (where a Wayland socket can be found),
// unless the user chose a platform, with -platform or QT_QPA_PLATFORM. Also words the line
// that CatchPlatformFailure prints: the displays the platforms will try, and the user's choice.
void ChoosePlatform(const CommandLine& line);

// Leaves out the parts of Qt the window does without, each of which costs memory or wakeups:
// the desktop's platform theme (GTK 3 under GNOME), the glib event loop, the X11
// shared-memory backing store, which waits on the server before every repaint, and X11's
// touch and tablet input, which asks the server about every device each time the window lands
// under the pointer (the core pointer still clicks). A user's own setting of each is kept.
void LeaveOutUnusedParts();

// Once the form is shown and before it is drawn, when Qt first asks for a font: shows Qt only
// the faces the user's fontconfig rules give for the label's font, the form's, Qt's own
// interface font and the one Qt took from the desktop, should it be another, so that Qt does
// not list every installed face into its font database. The choice is read from the cache of
// an earlier start where it holds (under XDG_CACHE_HOME, else ~/.cache, where that folder or the
// home folder is there). Where fontconfig gives no answer, Qt sees all faces.
void LeaveOutUnusedFonts();

// Until PlatformIsUp(): Qt's fatal "no platform plugin" ends the program with one line on
// stderr and exit code 1; the warnings of the platforms tried on the way are dropped.
void CatchPlatformFailure();

// Restores Qt's message handling; on native Wayland says why the window will not jump. False,
// with the line CatchPlatformFailure prints, when the platform came up without a screen.
bool PlatformIsUp();

// The X display the window opens, as the user named it, for a line on stderr:
// "-display ':1'" or "DISPLAY=':1'".
std::string X11DisplayNamed(const CommandLine& line);

}  // namespace apology::startup
