#include "x11_connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

namespace apology {

xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<QPoint> ServerPosition(const QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
      connection,
      xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()), root, 0, 0),
      nullptr);
  if (reply == nullptr) return std::nullopt;
  const QPoint where(reply->dst_x, reply->dst_y);
  std::free(reply);
  return where;
}

}  // namespace apology
