#include "empty_title.h"

#include <xcb/xcb.h>

#include <QWidget>

#include "x11_connection.h"

namespace apology {

void CreateWithEmptyTitle(QWidget& window) {
  window.setWindowTitle(QString());
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  // WM_NAME already holds the empty title; _NET_WM_NAME, which window managers prefer,
  // holds the application's name.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_NAME"),
                      Atom(connection, "UTF8_STRING"), 8, 0, nullptr);
  xcb_flush(connection);
}

}  // namespace apology
