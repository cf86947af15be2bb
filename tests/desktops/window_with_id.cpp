// Maps, on $DISPLAY, a window with the very id ID that a window of another X server has: X
// servers hand their clients id ranges in the same way, so two windows on two servers can share
// an id. It connects until the server hands it the range that holds ID, prints "ready" once the
// window is mapped, and stays until it is stopped or the server ends.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: window_with_id ID\n", stderr);
    return 2;
  }
  const auto id = static_cast<xcb_window_t>(std::stoul(argv[1], nullptr, 0));
  // The server gives each new client the lowest free range: those below the one wanted are
  // held until it comes.
  std::vector<xcb_connection_t*> held;
  xcb_connection_t* connection = nullptr;
  for (int tries = 0; tries < 64 && connection == nullptr; ++tries) {
    xcb_connection_t* next = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(next) != 0) break;
    const xcb_setup_t* setup = xcb_get_setup(next);
    if ((id & ~setup->resource_id_mask) == setup->resource_id_base) {
      connection = next;
    } else {
      held.push_back(next);
    }
  }
  for (xcb_connection_t* other : held) xcb_disconnect(other);
  if (connection == nullptr) {
    std::fprintf(stderr, "window_with_id: the server handed out no range holding %s\n", argv[1]);
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint32_t background = screen->white_pixel;
  xcb_generic_error_t* error = xcb_request_check(
      connection, xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, id, screen->root, 0,
                                            0, 200, 150, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                                            XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background));
  if (error == nullptr)
    error = xcb_request_check(connection, xcb_map_window_checked(connection, id));
  if (error != nullptr) {
    std::fprintf(stderr, "window_with_id: the server refused the window (error %d)\n",
                 error->error_code);
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
  return 0;
}
