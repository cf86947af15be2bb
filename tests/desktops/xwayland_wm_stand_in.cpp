// Sets on the root of $DISPLAY what the window manager of a wlroots compositor's XWayland sets
// there (sway's included), and nothing more: it manages no window, so X11 moves land as asked.
// Prints "ready" once the server holds it all, then stays until it is stopped or the server
// ends. For tests of what the window makes of an X server that claims to be sway's.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr);
  if (reply == nullptr) {
    std::fprintf(stderr, "xwayland_wm_stand_in: cannot intern %.*s\n",
                 static_cast<int>(name.size()), name.data());
    std::exit(1);
  }
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::fputs("xwayland_wm_stand_in: cannot open the display\n", stderr);
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // As wlroots has it: an unmapped 10 x 10 window names itself, and the root names it.
  const xcb_window_t check = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, root, 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t supportingCheck = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  for (const xcb_window_t window : {root, check}) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, supportingCheck, XCB_ATOM_WINDOW,
                        32, 1, &check);
  }
  constexpr std::string_view name = "wlroots wm";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, check, Atom(connection, "_NET_WM_NAME"),
                      Atom(connection, "UTF8_STRING"), 8, name.size(), name.data());
  std::vector<xcb_atom_t> supported;
  for (const char* hint :
       {"_NET_WM_STATE", "_NET_ACTIVE_WINDOW", "_NET_WM_MOVERESIZE", "_NET_WM_STATE_FOCUSED",
        "_NET_WM_STATE_MODAL", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT",
        "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_HIDDEN", "_NET_CLIENT_LIST",
        "_NET_CLIENT_LIST_STACKING"}) {
    supported.push_back(Atom(connection, hint));
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, Atom(connection, "_NET_SUPPORTED"),
                      XCB_ATOM_ATOM, 32, static_cast<uint32_t>(supported.size()), supported.data());
  const xcb_window_t none = XCB_WINDOW_NONE;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root,
                      Atom(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &none);
  // A round trip: the server has carried out everything before it.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  std::puts("ready");
  std::fflush(stdout);
  // The check window lives as long as this connection.
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
  return 0;
}
