/*
 * Runs BusSocketOf over a table of D-Bus addresses and compares each result with the expected
 * socket kind and name, or with nullopt where the address is refused. Each row supplies the
 * address, the expected result and the name its test gets. The two PrintTo overloads only shape
 * what googletest prints for a row or a socket.
 */
#include "app/bus_socket.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace kadrimo {
namespace {

using Kind = BusSocket::Kind;

struct SocketCase {
  const char* name;
  std::string address;
  std::optional<BusSocket> expected;
};

void PrintTo(const SocketCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// Stands outside the unnamed namespace because googletest finds PrintTo by argument-dependent
// lookup in the namespace of BusSocket, which does not look into unnamed namespaces.
void PrintTo(const BusSocket& socket, std::ostream* os) {
  *os << (socket.kind == BusSocket::Kind::kPath ? "path " : "abstract ") << '"' << socket.name
      << '"';
}

namespace {

class BusSocketOfTest : public ::testing::TestWithParam<SocketCase> {};

TEST_P(BusSocketOfTest, TakesOnePathOrAbstractNameUnescapedAndNothingElse) {
  EXPECT_EQ(BusSocketOf(GetParam().address), GetParam().expected);
}

// Escapes are two hex digits in either case: %20, %2c and %3B become a space, a comma and a
// semicolon, and the decoded comma must not split the address. The escaped NUL row gives its
// length, 3, because a plain literal would end at the NUL. A guid may stand before or after the
// socket's key, but a repeated key refuses the whole address.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusSocketOfTest,
    ::testing::Values(
        SocketCase{"Path", "unix:path=/tmp/dbus-Xy1", BusSocket{Kind::kPath, "/tmp/dbus-Xy1"}},
        SocketCase{"AbstractWithGuidAfter", "unix:abstract=/tmp/dbus-Xy1,guid=ab12",
                   BusSocket{Kind::kAbstract, "/tmp/dbus-Xy1"}},
        SocketCase{"GuidFirst", "unix:guid=ab12,path=/a", BusSocket{Kind::kPath, "/a"}},
        SocketCase{"EscapesUndone", "unix:path=/tmp/my%20run%2c1%3Bx",
                   BusSocket{Kind::kPath, "/tmp/my run,1;x"}},
        SocketCase{"EscapedNul", "unix:abstract=a%00b",
                   BusSocket{Kind::kAbstract, std::string("a\0b", 3)}},
        SocketCase{"BrokenEscape", "unix:path=/a%2", std::nullopt},
        SocketCase{"EscapeNotHex", "unix:path=/a%zz", std::nullopt},
        SocketCase{"PathAndAbstract", "unix:path=/a,abstract=/b", std::nullopt},
        SocketCase{"PathTwice", "unix:path=/a,path=/b", std::nullopt},
        SocketCase{"GuidTwice", "unix:path=/a,guid=1,guid=2", std::nullopt},
        SocketCase{"NoSocket", "unix:guid=ab12", std::nullopt},
        SocketCase{"EmptyPath", "unix:path=", std::nullopt},
        SocketCase{"KeyWithoutValue", "unix:path", std::nullopt},
        SocketCase{"TmpdirIsWhereAServerListens", "unix:tmpdir=/tmp", std::nullopt},
        SocketCase{"RuntimeLeavesTheChoiceToTheLibrary", "unix:runtime=yes", std::nullopt},
        SocketCase{"AnotherKey", "unix:path=/a,noncefile=/b", std::nullopt},
        SocketCase{"NothingAfterTheTransport", "unix:", std::nullopt},
        SocketCase{"AnotherTransport", "tcp:host=localhost,port=4000", std::nullopt}),
    [](const ::testing::TestParamInfo<SocketCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kadrimo
