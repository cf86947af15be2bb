// map_timer: starts a command and prints how long it takes, in microseconds from fork+exec,
// until a window of that process is first viewable on $DISPLAY, that is mapped together with
// every ancestor, and until that window first shows something drawn. Under a reparenting window
// manager the client's own MapNotify comes before its frame is mapped, so the window counts only
// once the frame's map makes it viewable. A window's owner is told by the X-Resource extension
// (the client's process id), so the window manager's frames and other programs' windows never
// count. Drawn is told by the Damage extension: the first change to the contents of one of the
// program's windows while one is viewable. A window with a background is drawn by the server as
// it is mapped; a Qt window has none and shows nothing of its own until its first paint.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kUsage[] =
    "usage: map_timer [--timeout SECONDS] [--keep] [--] COMMAND [ARG...]\n"
    "  prints the microseconds from fork+exec of COMMAND to its first viewable window and to\n"
    "  the first drawing in one; then ends COMMAND, or with --keep leaves it running and prints\n"
    "  its PID as well\n";

struct Options {
  std::chrono::microseconds timeout{std::chrono::seconds(10)};
  bool keep = false;
  char** command = nullptr;
};

[[noreturn]] void Fail(const char* format, const char* detail) {
  std::fputs("map_timer: ", stderr);
  std::fprintf(stderr, format, detail);
  std::fputc('\n', stderr);
  std::exit(1);
}

// Parses the options; prints the usage and returns nothing when they are wrong.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--keep") {
      options.keep = true;
    } else if (arg == "--timeout" && i + 1 < argc) {
      char* end = nullptr;
      const double seconds = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(seconds > 0 && seconds < 3600)) return std::nullopt;
      options.timeout = std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
    } else {
      return std::nullopt;
    }
  }
  if (i == argc) return std::nullopt;
  options.command = argv + i;
  return options;
}

// The process id of the client that created `window`, 0 when the server cannot tell.
pid_t WindowOwner(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
  xcb_res_query_client_ids_reply_t* reply = xcb_res_query_client_ids_reply(
      connection, xcb_res_query_client_ids(connection, 1, &spec), nullptr);
  if (reply == nullptr) return 0;
  pid_t pid = 0;
  for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem > 0;
       xcb_res_client_id_value_next(&it)) {
    if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
        xcb_res_client_id_value_value_length(it.data) >= 1) {
      pid = static_cast<pid_t>(*xcb_res_client_id_value_value(it.data));
    }
  }
  std::free(reply);
  return pid;
}

bool Viewable(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr);
  const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

// Forks and execs `command`; returns its pid once the exec has succeeded.
pid_t Start(char** command) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) Fail("pipe: %s", std::strerror(errno));
  const pid_t pid = fork();
  if (pid < 0) Fail("fork: %s", std::strerror(errno));
  if (pid == 0) {
    execvp(command[0], command);
    const int error = errno;
    // The parent reads the exec's errno from the pipe, which closes on a successful exec.
    [[maybe_unused]] const ssize_t written = write(pipeFds[1], &error, sizeof error);
    _exit(127);
  }
  close(pipeFds[1]);
  int error = 0;
  const ssize_t got = read(pipeFds[0], &error, sizeof error);
  close(pipeFds[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    waitpid(pid, nullptr, 0);
    std::fprintf(stderr, "map_timer: cannot run %s: %s\n", command[0], std::strerror(error));
    std::exit(1);
  }
  return pid;
}

// Ends the command: SIGTERM, and SIGKILL if it is still there two seconds later.
void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    usleep(10'000);
  }
}

// Watches the root window's children for windows of `pid`: when one is first viewable, and when
// one first shows something drawn while one is viewable.
class StartWatch {
 public:
  StartWatch(xcb_connection_t* connection, xcb_window_t root, uint8_t damageEvent)
      : connection_(connection), damageNotify_(damageEvent + XCB_DAMAGE_NOTIFY) {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, root,
                                                                        XCB_CW_EVENT_MASK, &mask));
  }

  void Handle(const xcb_generic_event_t& event, pid_t pid) {
    const Clock::time_point received = Clock::now();
    const uint8_t type = event.response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
      if (WindowOwner(connection_, created.window) != pid) return;
      // Its own MapNotify, wherever the window manager puts it, and every drawing in it.
      const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(connection_, created.window, XCB_CW_EVENT_MASK, &mask);
      xcb_damage_create(connection_, xcb_generate_id(connection_), created.window,
                        XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      windows_.push_back(created.window);
      // It may have been mapped before the selection above took effect.
      NoteViewable(received);
    } else if (type == XCB_MAP_NOTIFY) {
      // A frame's map or the window's own: either may be the one that makes it viewable.
      NoteViewable(received);
    } else if (type == damageNotify_) {
      // Drawn before the map was seen: counted as drawn once viewable.
      drawnEarly_ = true;
      if (viewable) drawn = drawn.value_or(received);
    }
  }

  std::optional<Clock::time_point> viewable;
  std::optional<Clock::time_point> drawn;

 private:
  void NoteViewable(Clock::time_point received) {
    if (viewable || !AnyViewable()) return;
    viewable = received;
    if (drawnEarly_) drawn = received;
  }

  bool AnyViewable() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [this](xcb_window_t window) { return Viewable(connection_, window); });
  }

  xcb_connection_t* connection_;
  const uint8_t damageNotify_;
  std::vector<xcb_window_t> windows_;
  bool drawnEarly_ = false;
};

// The Damage extension's first event number, once its version is agreed (as it must be before
// any other of its requests).
uint8_t StartDamage(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
  if (damage == nullptr || damage->present == 0)
    Fail("the display %s has no Damage extension", std::getenv("DISPLAY"));
  std::free(xcb_damage_query_version_reply(
      connection,
      xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  return damage->first_event;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    Fail("cannot connect to the display DISPLAY=%s", std::getenv("DISPLAY"));
  }
  const int xFd = xcb_get_file_descriptor(connection);
  fcntl(xFd, F_SETFD, FD_CLOEXEC);  // the command gets no share of this connection
  StartWatch watch(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root,
                   StartDamage(connection));

  const Clock::time_point start = Clock::now();
  const pid_t pid = Start(options->command);
  const Clock::time_point deadline = start + options->timeout;
  while (!watch.drawn) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      watch.Handle(*event, pid);
      std::free(event);
    }
    if (watch.drawn) break;
    if (xcb_connection_has_error(connection) != 0) {
      Stop(pid);
      Fail("lost the connection to the display %s", std::getenv("DISPLAY"));
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      Fail(watch.viewable ? "%s ended before it drew its window"
                          : "%s ended before it showed a window",
           options->command[0]);
    }
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      Stop(pid);
      Fail(watch.viewable ? "%s drew nothing in its window before the timeout"
                          : "%s showed no window before the timeout",
           options->command[0]);
    }
    pollfd readable{xFd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    poll(&readable, 1, static_cast<int>(std::min<long long>(left.count() + 1, 50)));
  }
  xcb_disconnect(connection);

  const auto micros = [start](Clock::time_point until) {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::microseconds>(until - start).count());
  };
  std::printf("%lld %lld", micros(*watch.viewable), micros(*watch.drawn));
  if (options->keep) {
    std::printf(" %d\n", static_cast<int>(pid));
  } else {
    std::printf("\n");
    std::fflush(stdout);
    Stop(pid);
  }
  return 0;
}
