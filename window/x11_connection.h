#pragma once

#include <xcb/xcb.h>

#include <QPoint>
#include <optional>

class QWidget;

namespace apology {

// The X connection of Qt's platform; nullptr when the application is not on X11.
xcb_connection_t* X11Connection();

// Where the X server has `window`'s top-left corner now, in its own pixels, as the window
// manager has placed it so far; nothing when there is no X server to ask.
std::optional<QPoint> ServerPosition(const QWidget& window);

}  // namespace apology
