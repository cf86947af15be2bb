#include "sway_ipc.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "kept_in_place.h"
#include "usage_error.h"
#include "x11_connection.h"

namespace apology {
namespace {

// What the window manager of sway's XWayland (wlroots') calls itself.
constexpr std::string_view kSwaysWindowManager = "wlroots wm";

}  // namespace

std::unique_ptr<SwayIpc> SwayIpc::Connect() {
  const QByteArray path = qgetenv("SWAYSOCK");
  // Everything a sway session starts inherits SWAYSOCK, X servers other than sway's own too.
  if (path.isEmpty() || WindowManagerName() != kSwaysWindowManager) return nullptr;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const char* why = "the path is too long";
  if (static_cast<std::size_t>(path.size()) < sizeof address.sun_path) {
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket >= 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      return std::unique_ptr<SwayIpc>(new SwayIpc(socket));
    }
    why = std::strerror(errno);
    if (socket >= 0) ::close(socket);
  }
  std::fprintf(stderr,
               "apology-generator: cannot reach sway at SWAYSOCK=%s (%s); moving the window "
               "through X11\n",
               Quoted(path.toStdString()).c_str(), why);
  return nullptr;
}

SwayIpc::SwayIpc(int socket)
    : socket_(socket),
      pid_(QCoreApplication::applicationPid()),
      replies_(std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read)) {
  QObject::connect(replies_.get(), &QSocketNotifier::activated, replies_.get(),
                   [this] { ReadReplies(); });
}

SwayIpc::~SwayIpc() {
  replies_.reset();
  ::close(socket_);
}

bool SwayIpc::Working() {
  // The moves of a tick leave together; by the next tick sway has long answered them. Replies
  // that came while the window was held up may still wait behind this tick: they are read first.
  if (!failed_ && reader_.Waiting() && lastSent_.hasExpired(kAnswerWithinMs)) ReadReplies();
  if (!failed_ && reader_.Waiting() && lastSent_.hasExpired(kAnswerWithinMs)) {
    Fail("sway did not answer a move", "within " + std::to_string(kAnswerWithinMs) + " ms");
  }
  return !failed_;
}

bool SwayIpc::Move(std::uint32_t window, QPoint position) {
  if (failed_) return false;
  // The criteria name this process too: another X server's window may have the same id.
  // sway floats a window of fixed size anyway; the first command makes sure of it once.
  const QByteArray command =
      "[id=" + QByteArray::number(window) + " pid=" + QByteArray::number(pid_) + ']' +
      (floated_ ? "" : " floating enable,") + " move absolute position " +
      QByteArray::number(position.x()) + ' ' + QByteArray::number(position.y());
  const QByteArray message = sway::Message(sway::kRunCommand, command);
  // A move is far smaller than the socket's buffer: a write that would block, or a short one,
  // means sway stopped reading.
  const ssize_t sent =
      ::send(socket_, message.constData(), static_cast<std::size_t>(message.size()), MSG_NOSIGNAL);
  if (sent != message.size()) {
    const int error = sent < 0 ? errno : EAGAIN;
    // A peer that hung up may have said why just before: that is read first.
    if (error == EPIPE) ReadReplies();
    Fail("cannot send sway a move", error == EAGAIN || error == EWOULDBLOCK
                                        ? "sway does not read its commands"
                                        : std::strerror(error));
    return false;
  }
  // The first command also floats the window: two commands, where every other one is one.
  reader_.Sent(floated_ ? 1 : 2);
  lastSent_.start();
  floated_ = true;
  return true;
}

// One read a wake-up, of at most what the message begun can still be: however fast the peer
// writes, the window reads no more than one reply's worth between two looks at its other work.
void SwayIpc::ReadReplies() {
  const std::span<char> room = reader_.Room();
  const ssize_t count = ::recv(socket_, room.data(), room.size(), 0);
  if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  // A peer that hangs up with commands unread resets the connection, after what it wrote.
  if (count < 0 && errno != ECONNRESET) {
    return Fail("cannot read sway's replies", std::strerror(errno));
  }
  if (count <= 0) {
    return Fail("sway closed its connection",
                reader_.Partway() ? "in the middle of a reply" : "after its last reply");
  }
  if (const auto failure = reader_.Take(static_cast<std::size_t>(count))) {
    Fail(failure->what, failure->detail);
  }
}

void SwayIpc::Fail(const char* what, const std::string& detail) {
  if (failed_) return;
  failed_ = true;
  replies_->setEnabled(false);
  // The peer hears of it at once; the socket itself closes with this object.
  ::shutdown(socket_, SHUT_RDWR);
  std::fprintf(stderr, "apology-generator: %s (%s); moving the window through X11\n", what,
               detail.c_str());
}

}  // namespace apology
