#pragma once

#include <xcb/xcb.h>

#include <QPoint>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace apology {

// The X connection of Qt's platform; nullptr when the application is not on X11.
xcb_connection_t* X11Connection();

// The atom named `name`; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name);

// Where the X server has `window`'s top-left corner now, in its own pixels, as the window
// manager has placed it so far; nothing when there is no X server to ask.
std::optional<QPoint> ServerPosition(const QWidget& window);

// The name the running window manager gives itself (_NET_WM_NAME of the window it names in
// the root's _NET_SUPPORTING_WM_CHECK, which names itself there too); nothing where there is
// no X server, or no window manager says so.
std::optional<std::string> WindowManagerName();

}  // namespace apology
