/*
 * Checks, step by step, how a session bus published on an X display is found. The selection's name
 * is built from the user and the machine id, the id is cleaned from its file's text, the published
 * property is accepted or refused as an address list, and the first address whose socket answers
 * is chosen. All of it works on strings, and a lambda stands in for the question to a socket, so
 * neither a display nor a bus is needed.
 */
#include "app/published_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kadrimo {
namespace {

// Thirty-two lower-case hex digits, the form MachineId must return, so it serves as both input and
// expected result.
constexpr const char* kId = "3d1219c7c4c5404aaa1f6d2a48adfda4";

TEST(PublishedBusSelectionTest, NamesTheUserThenTheMachine) {
  EXPECT_EQ(PublishedBusSelection("player", kId),
            "_DBUS_SESSION_BUS_SELECTION_player_3d1219c7c4c5404aaa1f6d2a48adfda4");
  // The user name goes in as it is: its own underscore is neither escaped nor doubled.
  EXPECT_EQ(PublishedBusSelection("li_ming", "0123"), "_DBUS_SESSION_BUS_SELECTION_li_ming_0123");
}

// Shared by the MachineId and PublishedAddress tables, since both functions turn a text into a
// string or nullopt.
struct TextCase {
  const char* name;
  std::string text;
  std::optional<std::string> expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// googletest builds the test's name from this, so names must be unique within a table and hold
// only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class MachineIdTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MachineIdTest, TakesThirtyTwoHexDigitsBetweenBlanksInLowerCase) {
  EXPECT_EQ(MachineId(GetParam().text), GetParam().expected);
}

// Blanks are dropped at both ends only; one in the middle, or a second line, refuses the text. The
// short and long rows hold 31 and 33 digits, and the row that is not hex has the right length but
// ends in g.
INSTANTIATE_TEST_SUITE_P(
    Cases, MachineIdTest,
    ::testing::Values(TextCase{"AsSystemdWritesIt", std::string(kId) + "\n", kId},
                      TextCase{"WithoutNewline", kId, kId},
                      TextCase{"BlanksAround", std::string(" \t") + kId + " \r\n\n", kId},
                      TextCase{"UpperCaseLowered", "3D1219C7C4C5404AAA1F6D2A48ADFDA4\n", kId},
                      TextCase{"OneDigitShort", "3d1219c7c4c5404aaa1f6d2a48adfda\n", std::nullopt},
                      TextCase{"OneDigitLong", "3d1219c7c4c5404aaa1f6d2a48adfda45\n", std::nullopt},
                      TextCase{"NotHex", "3d1219c7c4c5404aaa1f6d2a48adfdag\n", std::nullopt},
                      TextCase{"BlankInside", "3d1219c7c4c5404a aa1f6d2a48adfda4", std::nullopt},
                      TextCase{"TwoLines", std::string(kId) + "\n" + kId + "\n", std::nullopt},
                      TextCase{"Empty", "", std::nullopt},
                      TextCase{"BlanksOnly", " \n", std::nullopt}),
    CaseName);

class PublishedAddressTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PublishedAddressTest, TakesOnlyUnixAddressesThatConnectToABusAlreadyThere) {
  EXPECT_EQ(PublishedAddress(GetParam().text), GetParam().expected);
}

// The list is taken or refused as a whole: one autolaunch entry after a good unix address refuses
// both. Text after the first NUL is not looked at, so the tcp address there does no harm, while a
// leading NUL leaves nothing to take. The rows with a NUL pass their lengths, 23 and 13, because a
// plain literal would stop at it. Transport names are matched by case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PublishedAddressTest,
    ::testing::Values(
        TextCase{"PathAsDbusLaunchPublishesIt", "unix:path=/tmp/dbus-Xy1,guid=ab12",
                 "unix:path=/tmp/dbus-Xy1,guid=ab12"},
        TextCase{"Abstract", "unix:abstract=/tmp/dbus-Xy1,guid=ab12",
                 "unix:abstract=/tmp/dbus-Xy1,guid=ab12"},
        TextCase{"TwoUnixAddresses", "unix:path=/a;unix:abstract=/b",
                 "unix:path=/a;unix:abstract=/b"},
        TextCase{"CutAtTheFirstNul", std::string("unix:path=/a\0tcp:host=x", 23), "unix:path=/a"},
        TextCase{"Empty", "", std::nullopt},
        TextCase{"NulFirst", std::string("\0unix:path=/a", 13), std::nullopt},
        TextCase{"AutolaunchWouldStartABus", "autolaunch:", std::nullopt},
        TextCase{"UnixexecWouldStartAProgram", "unixexec:path=/bin/sh", std::nullopt},
        TextCase{"TcpWouldOpenANetworkSocket", "tcp:host=localhost,port=4000", std::nullopt},
        TextCase{"AnAutolaunchAfterAUnixAddress", "unix:path=/a;autolaunch:", std::nullopt},
        TextCase{"Disabled", "disabled:", std::nullopt},
        TextCase{"UpperCaseTransport", "UNIX:path=/a", std::nullopt}),
    CaseName);

// Separates what the sockets would answer from what is asked of them, so a row can show that a
// socket which would have answered was never tried.
struct AnsweringCase {
  const char* name;
  std::string addresses;
  std::vector<std::string> answering;  // the socket names that answer
  std::optional<std::string> expected;
  std::vector<std::string> asked;  // the socket names asked, in order
};

void PrintTo(const AnsweringCase& c, std::ostream* os) { *os << c.name; }

class FirstAnsweringAddressTest : public ::testing::TestWithParam<AnsweringCase> {};

TEST_P(FirstAnsweringAddressTest, GivesTheFirstAddressWhoseSocketAnswersAloneAndAsksNoFurther) {
  const AnsweringCase& c = GetParam();
  std::vector<std::string> asked;
  // Stands in for the real check of a bus: it notes each socket's name in the order asked, then
  // says yes if the row lists that name as answering.
  const auto answers = [&](const BusSocket& socket) {
    asked.push_back(socket.name);
    return std::find(c.answering.begin(), c.answering.end(), socket.name) != c.answering.end();
  };
  EXPECT_EQ(FirstAnsweringAddress(c.addresses, answers), c.expected);
  // Compares the whole list, so an extra, missing or reordered question fails even when the chosen
  // address is right.
  EXPECT_EQ(asked, c.asked);
}

// With /a silent and /b answering, both are asked and only the second address comes back, without
// the rest of the list. When both answer, /b is never asked. An address that names no socket, such
// as a tmpdir one, is passed over without a question. The socket is asked for by its unescaped
// name, "/my bus", but the address returned keeps its %20.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstAnsweringAddressTest,
    ::testing::Values(AnsweringCase{"OneThatAnswers",
                                    "unix:abstract=/tmp/dbus-1,guid=ab",
                                    {"/tmp/dbus-1"},
                                    "unix:abstract=/tmp/dbus-1,guid=ab",
                                    {"/tmp/dbus-1"}},
                      AnsweringCase{"OneThatDoesNot", "unix:path=/a", {}, std::nullopt, {"/a"}},
                      AnsweringCase{"TheSecondAfterASilentFirst",
                                    "unix:path=/a;unix:abstract=/b",
                                    {"/b"},
                                    "unix:abstract=/b",
                                    {"/a", "/b"}},
                      AnsweringCase{"TheFirstOfTwoThatAnswer",
                                    "unix:path=/a;unix:path=/b",
                                    {"/a", "/b"},
                                    "unix:path=/a",
                                    {"/a"}},
                      AnsweringCase{"OneNamingNoSocketIsPassedOver",
                                    "unix:tmpdir=/tmp;unix:path=/b",
                                    {"/b"},
                                    "unix:path=/b",
                                    {"/b"}},
                      AnsweringCase{"TheSocketAskedForIsUnescaped",
                                    "unix:path=/my%20bus",
                                    {"/my bus"},
                                    "unix:path=/my%20bus",
                                    {"/my bus"}},
                      AnsweringCase{"Nothing", "", {}, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<AnsweringCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace kadrimo
