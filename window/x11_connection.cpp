/*
 * Puts questions to the X server over the connection Qt already holds: atoms, a window's position,
 * the window manager's name. Each one blocks for a round trip, since the reply is awaited as soon
 * as the request is made. Replies are malloc'ed by xcb, so what is needed is copied out before the
 * free.
 */
#include "x11_connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace apology {
namespace {

// The value of `window`'s property `name`, when it has type `type`; at most 1 KiB of it.
std::optional<std::string> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t name, xcb_atom_t type) {
  // The length counts 4-byte units, so 256 asks for 1024 bytes.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, name, type, 0, 256), nullptr);
  if (reply == nullptr) return std::nullopt;
  std::optional<std::string> value;
  // An absent property or one of another type still gets a reply, but with a different type and no
  // bytes; a present, empty one yields an empty string.
  if (reply->type == type) {
    value.emplace(static_cast<const char*>(xcb_get_property_value(reply)),
                  static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  }
  std::free(reply);
  return value;
}

// The window a WINDOW property names; nothing unless it names one.
std::optional<xcb_window_t> WindowIn(const std::optional<std::string>& value) {
  if (!value || value->size() != sizeof(xcb_window_t)) return std::nullopt;
  xcb_window_t window = XCB_WINDOW_NONE;
  // Copied bytewise because the string's data need not be aligned for a window id.
  std::memcpy(&window, value->data(), sizeof window);
  return window;
}

}  // namespace

xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  // The 0 has the server create an unknown atom, so XCB_ATOM_NONE does not mean "no such name".
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

std::optional<QPoint> ServerPosition(const QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // Translating the window's own (0, 0) counts in a window manager's frame: a window at (4, 24)
  // inside a frame at (100, 50) gives (104, 74).
  xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
      connection,
      xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()), root, 0, 0),
      nullptr);
  if (reply == nullptr) return std::nullopt;
  const QPoint where(reply->dst_x, reply->dst_y);
  std::free(reply);
  return where;
}

std::optional<std::string> WindowManagerName() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  const std::optional<xcb_window_t> manager =
      WindowIn(Property(connection, root, check, XCB_ATOM_WINDOW));
  // A window manager that ended leaves the root's property behind, naming a window that is gone.
  if (!manager || WindowIn(Property(connection, *manager, check, XCB_ATOM_WINDOW)) != manager) {
    return std::nullopt;
  }
  // A name stored as plain STRING gives nothing.
  return Property(connection, *manager, Atom(connection, "_NET_WM_NAME"),
                  Atom(connection, "UTF8_STRING"));
}

}  // namespace apology
