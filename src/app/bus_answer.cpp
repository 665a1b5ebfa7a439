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
  std::string request("\0AUTH EXTERNAL ", 15);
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

// Waits for `events` on `fd` until `until`; false at the deadline or on error.
bool Await(int fd, short events, Clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{fd, events, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready > 0) return (wait.revents & events) != 0;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// Connected without blocking past `until`; false where nobody listens.
bool Connect(int fd, const BusSocket& socket, Clock::time_point until) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t first = socket.kind == BusSocket::Kind::kAbstract ? 1 : 0;
  const std::size_t room = sizeof address.sun_path - (first == 0 ? 1 : 0);
  if (socket.name.empty() || first + socket.name.size() > room) return false;
  std::memcpy(address.sun_path + first, socket.name.data(), socket.name.size());
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + first + socket.name.size());
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return true;
  if (errno != EINPROGRESS && errno != EAGAIN) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return Await(fd, POLLOUT, until) && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
         error == 0;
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
  while (Await(fd, POLLIN, until)) {
    char bytes[kLongestReply];
    const ssize_t got = recv(fd, bytes, sizeof bytes, 0);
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
  const bool answers = Connect(fd, socket, until) && PeerIs(fd, user) && LetIn(fd, user, until);
  close(fd);
  return answers;
}

#else

bool BusAnswers(const BusSocket&, std::uint32_t, std::chrono::milliseconds) { return false; }

#endif

}  // namespace kadrimo
