/*
 * Pins the choice of a D-Bus session address and the escaping of the path inside it. A table of
 * cases goes through UserBusPath and SessionBusAddress, with a callback standing for the read of
 * the display that also counts how often it is called. A named bus yields no address, then comes
 * the user's own socket, then the published bus, and "disabled:" when none of them serves. A
 * separate test checks EscapeBusValue byte by byte.
 */
#include "app/session_bus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kadrimo {
namespace {

constexpr std::uint32_t kUser = 1000;
// Kind and owner both have to match for the socket to be used: the cases below with owner 0, or
// with kind kOther, fall through to the display.
constexpr FileFacts kSocket{FileKind::kSocket, kUser, 0755};

// Compared by pointer in the callback, so it must stay null and not become an empty string.
constexpr const char* kNothing = nullptr;
constexpr const char* kPublished = "unix:abstract=/tmp/dbus-published,guid=1";

struct BusCase {
  const char* name;
  const char* named;               // DBUS_SESSION_BUS_ADDRESS, "" for unset or empty
  const char* runtime_dir;         // XDG_RUNTIME_DIR
  std::optional<FileFacts> facts;  // of $XDG_RUNTIME_DIR/bus; none: no such file
  const char* published;           // the bus published on the display, or kNothing
  bool looks_on_display;           // whether the display is to be read at all
  // No value means that the address already named stands; "disabled:" is a real result, given when
  // no bus is found.
  std::optional<std::string> expected;
};

void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

class SessionBusAddressTest : public ::testing::TestWithParam<BusCase> {};

TEST_P(SessionBusAddressTest, UsesTheNamedBusElseTheUsersSocketElseTheDisplaysElseNone) {
  const BusCase& c = GetParam();
  int reads = 0;
  const auto published = [&]() -> std::optional<std::string> {
    ++reads;
    if (c.published == kNothing) return std::nullopt;
    return c.published;
  };
  EXPECT_EQ(SessionBusAddress(c.named, UserBusPath(c.runtime_dir), c.facts, kUser, published),
            c.expected);
  // The count matters as much as the address: the display must be left alone when an earlier
  // source settles the choice, and read once otherwise.
  EXPECT_EQ(reads, c.looks_on_display ? 1 : 0) << "reads of the display";
}

// Two cases pass good socket facts beside an empty or a relative folder and still expect
// "disabled:", so the facts count only with an absolute path. In PathEscaped the space, comma,
// semicolon, equals sign and percent sign become %20, %2c, %3b, %3d and %25, while the slashes
// stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionBusAddressTest,
    ::testing::Values(
        BusCase{"NamedBusKept", "unix:path=/tmp/other", "/run/user/1000", kSocket, kPublished,
                false, std::nullopt},
        BusCase{"NamedDisabledKept", "disabled:", "/run/user/1000", kSocket, kPublished, false,
                std::nullopt},
        BusCase{"UsersSocket", "", "/run/user/1000", kSocket, kPublished, false,
                "unix:path=/run/user/1000/bus"},
        BusCase{"UsersSocketBesideATrailingSlash", "", "/run/user/1000/", kSocket, kNothing, false,
                "unix:path=/run/user/1000/bus"},
        BusCase{"SocketOfAnotherUser", "", "/run/user/1000", FileFacts{FileKind::kSocket, 0, 0755},
                kNothing, true, "disabled:"},
        BusCase{"PlainFileNamedBus", "", "/run/user/1000", FileFacts{FileKind::kOther, kUser, 0600},
                kNothing, true, "disabled:"},
        BusCase{"NoFileNamedBus", "", "/run/user/1000", std::nullopt, kNothing, true, "disabled:"},
        BusCase{"NoRuntimeFolder", "", "", kSocket, kNothing, true, "disabled:"},
        BusCase{"RelativeRuntimeFolder", "", "run/user/1000", kSocket, kNothing, true, "disabled:"},
        BusCase{"PathEscaped", "", "/tmp/my run,1;x=%", kSocket, kNothing, false,
                "unix:path=/tmp/my%20run%2c1%3bx%3d%25/bus"},
        BusCase{"PublishedWhereNoSocket", "", "/run/user/1000", std::nullopt, kPublished, true,
                kPublished},
        BusCase{"PublishedWhereTheSocketIsAnotherUsers", "", "/run/user/1000",
                FileFacts{FileKind::kSocket, 0, 0755}, kPublished, true, kPublished},
        BusCase{"PublishedWithoutRuntimeFolder", "", "", std::nullopt, kPublished, true,
                kPublished}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

TEST(EscapeBusValueTest, KeepsOnlyTheBytesAnAddressMayHoldPlain) {
  EXPECT_EQ(EscapeBusValue("/run/user/1000/a-b_c.d*e"), "/run/user/1000/a-b_c.d*e");
  EXPECT_EQ(EscapeBusValue("\xe4\xb8\xad"), "%e4%b8%ad");  // UTF-8 bytes one by one
  // The explicit length keeps the zero byte; built from the bare literal, the string would end
  // after "a".
  EXPECT_EQ(EscapeBusValue(std::string("a\0b", 3)), "a%00b");
}

}  // namespace
}  // namespace kadrimo
