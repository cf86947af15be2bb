#include "sway_ipc.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace apology {
namespace {

// Every message, either way: the magic, then the payload's length and the message's type, each
// a 32-bit number in the machine's own byte order.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr qsizetype kHeaderSize = sizeof kMagic + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kRunCommand = 0;
// The reply to one move is a few dozen bytes: anything much longer is not sway answering.
constexpr std::uint32_t kLongestReply = 64 * 1024;

std::uint32_t NumberAt(const QByteArray& bytes, qsizetype offset) {
  std::uint32_t number = 0;
  std::memcpy(&number, bytes.constData() + offset, sizeof number);
  return number;
}

QByteArray Message(std::uint32_t type, const QByteArray& payload) {
  const auto length = static_cast<std::uint32_t>(payload.size());
  QByteArray message(kMagic, sizeof kMagic);
  message.append(reinterpret_cast<const char*>(&length), sizeof length);
  message.append(reinterpret_cast<const char*>(&type), sizeof type);
  return message + payload;
}

}  // namespace

std::unique_ptr<SwayIpc> SwayIpc::Connect() {
  const QByteArray path = qgetenv("SWAYSOCK");
  if (path.isEmpty()) return nullptr;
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
               path.constData(), why);
  return nullptr;
}

SwayIpc::SwayIpc(int socket)
    : socket_(socket), replies_(std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read)) {
  QObject::connect(replies_.get(), &QSocketNotifier::activated, replies_.get(),
                   [this] { ReadReplies(); });
}

SwayIpc::~SwayIpc() {
  replies_.reset();
  ::close(socket_);
}

bool SwayIpc::Move(std::uint32_t window, QPoint position) {
  if (failed_) return false;
  // sway floats a window of fixed size anyway; the first command makes sure of it once.
  const QByteArray command = QByteArray("[id=") + QByteArray::number(window) + ']' +
                             (floated_ ? "" : " floating enable,") + " move absolute position " +
                             QByteArray::number(position.x()) + ' ' +
                             QByteArray::number(position.y());
  const QByteArray message = Message(kRunCommand, command);
  // A move is far smaller than the socket's buffer: a short write means sway stopped reading.
  const ssize_t sent =
      ::send(socket_, message.constData(), static_cast<std::size_t>(message.size()), MSG_NOSIGNAL);
  if (sent != message.size()) {
    Fail("cannot send sway a move", sent < 0 ? QByteArray(std::strerror(errno)) : "a short write");
    return false;
  }
  floated_ = true;
  return true;
}

void SwayIpc::ReadReplies() {
  char buffer[4096];
  ssize_t count = 0;
  while ((count = ::recv(socket_, buffer, sizeof buffer, 0)) > 0) received_.append(buffer, count);
  if (count == 0) return Fail("sway closed its connection", "at the end of its replies");
  if (errno != EAGAIN && errno != EWOULDBLOCK) {
    return Fail("cannot read sway's replies", std::strerror(errno));
  }
  while (!failed_ && received_.size() >= kHeaderSize) {
    if (!received_.startsWith(QByteArray(kMagic, sizeof kMagic))) {
      return Fail("sway's reply is not an IPC message", received_.left(sizeof kMagic).toHex());
    }
    const std::uint32_t length = NumberAt(received_, sizeof kMagic);
    if (length > kLongestReply) {
      return Fail("sway's reply is too long", QByteArray::number(length) + " bytes");
    }
    if (received_.size() < kHeaderSize + static_cast<qsizetype>(length)) return;
    if (NumberAt(received_, sizeof kMagic + sizeof length) == kRunCommand) {
      CheckReply(received_.mid(kHeaderSize, length));
    }
    received_.remove(0, kHeaderSize + static_cast<qsizetype>(length));
  }
}

// The reply to a command holds one result for each of its commands, each with "success" and,
// where it failed, "error".
void SwayIpc::CheckReply(const QByteArray& payload) {
  const QJsonDocument reply = QJsonDocument::fromJson(payload);
  if (!reply.isArray()) return Fail("sway's reply is not a list of results", payload.left(80));
  for (const QJsonValue& result : reply.array()) {
    if (!result[QLatin1String("success")].toBool()) {
      return Fail("sway refused the move",
                  result[QLatin1String("error")].toString(QStringLiteral("no reason")).toUtf8());
    }
  }
}

void SwayIpc::Fail(const char* what, const QByteArray& detail) {
  if (failed_) return;
  failed_ = true;
  replies_->setEnabled(false);
  std::fprintf(stderr, "apology-generator: %s (%s); moving the window through X11\n", what,
               detail.constData());
}

}  // namespace apology
