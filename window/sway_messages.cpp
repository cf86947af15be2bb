/*
 * Builds the messages sent to sway and checks the bytes that come back, without touching a socket.
 * Sent() queues how many commands each message carried; the caller then reads into Room() and
 * passes the byte count to Take(), which cuts whole replies from the buffer and matches each to
 * the oldest queued count. An unfinished reply stays at the front of the buffer for the next read.
 */
#include "sway_messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cstring>
#include <string_view>

#include "usage_error.h"

namespace apology::sway {
namespace {

// Has no terminating null, so sizeof gives the 6 bytes that kHeaderSize counts.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};

// Copied rather than cast: a reply may start at any offset in the buffer, so the number may be
// unaligned.
std::uint32_t NumberAt(const char* bytes) {
  std::uint32_t number = 0;
  std::memcpy(&number, bytes, sizeof number);
  return number;
}

// Text from the outside world, as one quoted line.
std::string QuotedBytes(const QByteArray& text) {
  return Quoted(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// The reply to a message holds one result for each of its `commands`, each with "success" and,
// where it failed, "error".
std::optional<Failure> CheckReply(const char* payload, std::size_t length, qsizetype commands) {
  // Borrows the receive buffer without copying, so the check must finish before Take() moves the
  // bytes.
  const QByteArray text = QByteArray::fromRawData(payload, static_cast<qsizetype>(length));
  const QJsonDocument reply = QJsonDocument::fromJson(text);
  if (!reply.isArray()) return Failure{"sway's reply is not a list of results", QuotedBytes(text)};
  // A refusal says why: it is told before a count that does not match.
  const QJsonArray results = reply.array();
  for (const QJsonValue& result : results) {
    // A result with no boolean "success" also reads as false, and so counts as a refusal.
    if (!result[QLatin1String("success")].toBool()) {
      const QJsonValue error = result[QLatin1String("error")];
      return Failure{"sway refused the move",
                     error.isString() ? QuotedBytes(error.toString().toUtf8()) : "no reason given"};
    }
  }
  if (results.size() < commands) {
    return Failure{"sway's reply answers too few commands",
                   std::to_string(results.size()) + " of " + std::to_string(commands)};
  }
  if (results.size() > commands) {
    return Failure{
        "sway's reply answers commands it was not sent",
        std::to_string(results.size()) + " results for " + std::to_string(commands) + " commands"};
  }
  return std::nullopt;
}

}  // namespace

QByteArray Message(std::uint32_t type, const QByteArray& payload) {
  const auto length = static_cast<std::uint32_t>(payload.size());
  QByteArray message(kMagic, sizeof kMagic);
  message.append(reinterpret_cast<const char*>(&length), sizeof length);
  message.append(reinterpret_cast<const char*>(&type), sizeof type);
  return message + payload;
}

std::optional<Failure> Replies::Take(std::size_t count) {
  held_ += count;
  std::size_t start = 0;
  std::optional<Failure> failure;
  while (!failure && held_ - start >= kHeaderSize) {
    const char* message = received_.data() + start;
    if (std::memcmp(message, kMagic, sizeof kMagic) != 0) {
      return Failure{"sway's reply is not an IPC message",
                     "it begins " + QByteArray(message, sizeof kMagic).toHex().toStdString()};
    }
    const std::uint32_t length = NumberAt(message + sizeof kMagic);
    if (length > kLongestReply) {
      return Failure{"sway's reply is too long", std::to_string(length) + " bytes"};
    }
    // The length is at most kLongestReply by now, so the rest of this message still fits the
    // buffer and Room() is not empty.
    if (held_ - start < kHeaderSize + length) break;
    const std::uint32_t type = NumberAt(message + sizeof kMagic + sizeof length);
    if (type != kRunCommand || expected_.empty()) {
      return Failure{"sway sent a reply to no command",
                     "of type " + std::to_string(type) + ", with " +
                         std::to_string(expected_.size()) + " commands unanswered"};
    }
    const int commands = expected_.front();
    expected_.pop_front();
    failure = CheckReply(message + kHeaderSize, length, commands);
    start += kHeaderSize + length;
  }
  // With 40 bytes held and a 20-byte payload, start is 14 + 20 = 34, and the 6 bytes left move to
  // the front.
  held_ -= start;
  std::memmove(received_.data(), received_.data() + start, held_);
  return failure;
}

}  // namespace apology::sway
