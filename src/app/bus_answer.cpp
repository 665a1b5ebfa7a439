/*
 * Decides whether a local socket is a session bus that will let the given user in, by playing the
 * first step of the D-Bus handshake against a deadline. BusAnswers runs the checks from cheapest
 * to slowest: the socket file's owner, the connect, the peer's credentials, then LetIn, which
 * sends AuthRequest's bytes and feeds what comes back to ReadAuthReply until it gives a verdict.
 * Building the request and judging the reply touch no socket and compile on every platform;
 * elsewhere than on non-Apple Unix, BusAnswers just says no.
 */
#include "app/bus_answer.h"

#include "app/published_bus.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "app/file_facts.h"
#endif

namespace kadrimo {
namespace {

constexpr std::size_t kLongestReply = 256;

}  // namespace

std::string AuthRequest(std::uint32_t user) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The explicit length keeps the leading NUL, at which a plain C string would end: 1 + 4 + 1 + 8
  // + 1 = 15.
  std::string request("\0AUTH EXTERNAL ", 15);
  // Each decimal digit becomes the hex of its ASCII code, so user 1000 is sent as 31303030.
  for (const char digit : std::to_string(user)) {
    request += kHex[static_cast<unsigned char>(digit) >> 4];
    request += kHex[static_cast<unsigned char>(digit) & 0xf];
  }
  return request + "\r\n";
}

AuthReply ReadAuthReply(std::string_view received) {
  const std::size_t end = received.find("\r\n");
  if (end == std::string_view::npos)
    return received.size() < kLongestReply ? AuthReply::kIncomplete : AuthReply::kRefused;
  const std::string_view line = received.substr(0, end);
  return line.starts_with("OK ") && IsDbusUuid(line.substr(3)) ? AuthReply::kAccepted
                                                               : AuthReply::kRefused;
}

#if defined(__unix__) && !defined(__APPLE__)

namespace {

using Clock = std::chrono::steady_clock;

// Waits until `fd` is readable; false at `until` or on an error.
bool AwaitReadable(int fd, Clock::time_point until) {
  for (;;) {
    // Rounded up, so that a last fraction of a millisecond still polls for 1 ms instead of
    // counting as expired. Recomputed on each pass, so interrupted polls don't extend the
    // deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready > 0) return (wait.revents & POLLIN) != 0;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// A local socket's connect never waits on the peer: it is made at once, or
// refused (nobody listens, or too many wait to be taken already).
bool Connect(int fd, const BusSocket& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An abstract name starts after a NUL first byte, while a path needs a NUL after it; either way
  // one byte of sun_path is set aside.
  const std::size_t first = socket.kind == BusSocket::Kind::kAbstract ? 1 : 0;
  const std::size_t room = sizeof address.sun_path - (first == 0 ? 1 : 0);
  if (socket.name.empty() || first + socket.name.size() > room) return false;
  std::memcpy(address.sun_path + first, socket.name.data(), socket.name.size());
  // Ends at the name's last byte, because in an abstract address any trailing zeros would count as
  // part of the name.
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + first + socket.name.size());
  return connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

bool PeerIs(int fd, std::uint32_t user) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == user;
}

bool SocketFileIsOwnedBy(const BusSocket& socket, std::uint32_t user) {
  if (socket.kind != BusSocket::Kind::kPath) return true;
  const std::optional<FileFacts> facts = FactsOf(socket.name, /*follow_link=*/true);
  return facts && facts->kind == FileKind::kSocket && facts->owner == user;
}

// Sends the request and reads until the reply says yes or no, or `until`.
bool LetIn(int fd, std::uint32_t user, Clock::time_point until) {
  const std::string request = AuthRequest(user);
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size()))
    return false;
  std::string received;
  while (AwaitReadable(fd, until)) {
    char bytes[kLongestReply];
    const ssize_t got = recv(fd, bytes, sizeof bytes, 0);
    // Zero means the peer has closed. After EINTR or EAGAIN the text is unchanged, still reads as
    // incomplete, and the loop waits again.
    if (got <= 0 && !(got < 0 && (errno == EINTR || errno == EAGAIN))) return false;
    if (got > 0) received.append(bytes, static_cast<std::size_t>(got));
    const AuthReply reply = ReadAuthReply(received);
    if (reply != AuthReply::kIncomplete) return reply == AuthReply::kAccepted;
  }
  return false;
}

}  // namespace

bool BusAnswers(const BusSocket& socket, std::uint32_t user, std::chrono::milliseconds deadline) {
  const Clock::time_point until = Clock::now() + deadline;
  if (!SocketFileIsOwnedBy(socket, user)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = Connect(fd, socket) && PeerIs(fd, user) && LetIn(fd, user, until);
  close(fd);
  return answers;
}

#else

bool BusAnswers(const BusSocket&, std::uint32_t, std::chrono::milliseconds) { return false; }

#endif

}  // namespace kadrimo
