#include "empty_title.h"

#include <xcb/xcb.h>

#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "x11_connection.h"

namespace apology {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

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
