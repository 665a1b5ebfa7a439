#include "app/bus_answer.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>

namespace kadrimo {
namespace {

TEST(AuthRequestTest, IsANulThenAuthExternalWithTheUserIdsDigitsInHex) {
  EXPECT_EQ(AuthRequest(1000), std::string("\0AUTH EXTERNAL 31303030\r\n", 25));
  EXPECT_EQ(AuthRequest(0), std::string("\0AUTH EXTERNAL 30\r\n", 19));
}

const std::string kBusId = "0123456789abcdef0123456789ABCDEF";

struct ReplyCase {
  const char* name;
  std::string received;
  AuthReply expected;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ReadAuthReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReadAuthReplyTest, AcceptsOnlyOkWithTheBusIdOnAWholeLine) {
  EXPECT_EQ(ReadAuthReply(GetParam().received), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAuthReplyTest,
    ::testing::Values(ReplyCase{"Ok", "OK " + kBusId + "\r\n", AuthReply::kAccepted},
                      ReplyCase{"OkInPieces", "OK " + kBusId.substr(0, 5), AuthReply::kIncomplete},
                      ReplyCase{"NothingYet", "", AuthReply::kIncomplete},
                      ReplyCase{"OkWithAShortId", "OK 0123\r\n", AuthReply::kRefused},
                      ReplyCase{"OkWithoutAnId", "OK\r\n", AuthReply::kRefused},
                      ReplyCase{"Rejected", "REJECTED EXTERNAL\r\n", AuthReply::kRefused},
                      ReplyCase{"Error", "ERROR\r\n", AuthReply::kRefused},
                      ReplyCase{"EndlessLine", std::string(256, 'O'), AuthReply::kRefused}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// The fake bus is a Unix socket; Windows has no session bus to answer.
#if !defined(_WIN32)

// What a fake bus does with the one client it takes.
enum class Peer {
  kLetsIn,        // reads the request, answers OK with its id
  kNeverAnswers,  // takes the connection and says nothing
  kRejects,       // answers REJECTED
  kHangsUp,       // closes the connection at once
  kNobody,        // nobody listens: the name is there, or was
};

// A bus of this process's user at a socket file or an abstract name of its
// own, serving one client on a thread of its own until it goes.
class FakeBus {
 public:
  FakeBus(BusSocket::Kind kind, Peer peer) : peer_(peer) {
    static std::atomic<int> count{0};
    const std::string unique = std::to_string(getpid()) + "_" + std::to_string(++count);
    socket_.kind = kind;
    socket_.name = kind == BusSocket::Kind::kPath ? ::testing::TempDir() + "kadrimo_bus_" + unique
                                                  : "kadrimo-test-bus-" + unique;
    listening_ = Listen();
    if (peer_ == Peer::kNobody) Close(listening_);
    if (pipe(stop_) == 0) serving_ = std::thread([this] { Serve(); });
  }

  ~FakeBus() {
    StopServing();
    for (int* fd : {&listening_, &stop_[0], &stop_[1]}) Close(*fd);
    if (socket_.kind == BusSocket::Kind::kPath) unlink(socket_.name.c_str());
  }

  const BusSocket& Socket() const { return socket_; }
  bool Listening() const { return listening_ >= 0 || peer_ == Peer::kNobody; }

  // Whether a client connected: taken by the serving thread, or still
  // waiting to be taken when the bus stopped serving.
  bool ConnectionCame() {
    StopServing();
    if (connected_ || listening_ < 0) return connected_;
    pollfd waiting{listening_, POLLIN, 0};
    return poll(&waiting, 1, 0) == 1;
  }

 private:
  void StopServing() {
    if (!serving_.joinable()) return;
    [[maybe_unused]] const ssize_t written = write(stop_[1], "x", 1);
    serving_.join();
  }

  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }

  int Listen() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t first = socket_.kind == BusSocket::Kind::kAbstract ? 1 : 0;
    std::memcpy(address.sun_path + first, socket_.name.data(), socket_.name.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + first + socket_.name.size());
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 1) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }

  // Waits until `fd` is readable; false once the bus is to stop.
  bool Readable(int fd) const {
    pollfd wait[2]{{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    return poll(wait, 2, -1) > 0 && wait[1].revents == 0;
  }

  void Serve() {
    if (listening_ < 0 || !Readable(listening_)) return;
    int client = accept(listening_, nullptr, nullptr);
    connected_ = client >= 0;
    if (peer_ != Peer::kHangsUp && peer_ != Peer::kNeverAnswers) Answer(client);
    while (peer_ != Peer::kHangsUp && Readable(client)) {
      char byte = 0;
      if (read(client, &byte, 1) <= 0) break;  // the client has gone
    }
    Close(client);
  }

  // Reads the request's line, then answers it.
  void Answer(int client) const {
    std::string request;
    char byte = 0;
    while (request.find("\r\n") == std::string::npos && Readable(client) &&
           read(client, &byte, 1) == 1)
      request += byte;
    const std::string reply = peer_ == Peer::kLetsIn ? "OK " + kBusId + "\r\n" : "REJECTED\r\n";
    [[maybe_unused]] const ssize_t sent = send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  Peer peer_;
  BusSocket socket_;
  int listening_ = -1;
  int stop_[2] = {-1, -1};
  std::atomic<bool> connected_{false};
  std::thread serving_;
};

struct AnswerCase {
  const char* name;
  BusSocket::Kind kind;
  Peer peer;
  bool another_user;  // asked for another user than the one the bus runs as
  bool expected;
  bool connects;  // whether the check gets as far as a connection
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class BusAnswersTest : public ::testing::TestWithParam<AnswerCase> {};

// A bus that answers is given all the time a busy machine could need; one
// that never answers is given a tenth of a second, and is refused either way.
TEST_P(BusAnswersTest, OnlyABusOfTheUsersThatLetsTheUserInAnswers) {
  const AnswerCase& c = GetParam();
  FakeBus bus(c.kind, c.peer);
  ASSERT_TRUE(bus.Listening());
  const auto user = static_cast<std::uint32_t>(geteuid()) + (c.another_user ? 1 : 0);
  const std::chrono::milliseconds deadline(c.peer == Peer::kNeverAnswers ? 100 : 20000);
  EXPECT_EQ(BusAnswers(bus.Socket(), user, deadline), c.expected);
  EXPECT_EQ(bus.ConnectionCame(), c.connects) << "whether it connected";
}

using Kind = BusSocket::Kind;

INSTANTIATE_TEST_SUITE_P(
    Cases, BusAnswersTest,
    ::testing::Values(
        AnswerCase{"PathThatLetsIn", Kind::kPath, Peer::kLetsIn, false, true, true},
        AnswerCase{"AbstractThatLetsIn", Kind::kAbstract, Peer::kLetsIn, false, true, true},
        AnswerCase{"PathThatNeverAnswers", Kind::kPath, Peer::kNeverAnswers, false, false, true},
        AnswerCase{"AbstractThatNeverAnswers", Kind::kAbstract, Peer::kNeverAnswers, false, false,
                   true},
        AnswerCase{"Rejects", Kind::kPath, Peer::kRejects, false, false, true},
        AnswerCase{"HangsUp", Kind::kAbstract, Peer::kHangsUp, false, false, true},
        AnswerCase{"PathNobodyListensAt", Kind::kPath, Peer::kNobody, false, false, false},
        AnswerCase{"AbstractNobodyHolds", Kind::kAbstract, Peer::kNobody, false, false, false},
        // The socket file shows its owner: no connection is made at all.
        AnswerCase{"PathOfAnotherUser", Kind::kPath, Peer::kLetsIn, true, false, false},
        // An abstract name shows nothing until the listener's credentials.
        AnswerCase{"AbstractOfAnotherUser", Kind::kAbstract, Peer::kLetsIn, true, false, true}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

#endif

}  // namespace
}  // namespace kadrimo
