/*
 * Checks what DisplayConnection reads from the property of a selection's owner, with a real X
 * server on the other end. OwnDisplay starts an Xvfb and DISPLAY is pointed at it, a publisher
 * connection sets up a window with the property and the selection, and a separate
 * DisplayConnection then looks them up. Publishing has to be synced before the look, since the
 * server promises no order between two connections. On Windows a single test checks instead that
 * lookups give nothing and that the bus variable stays unchanged.
 */
#include "app/display_connection.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <cstdlib>
#include <optional>
#include <string>

#include "app/session_bus.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare environ; it hands this process's environment on to
// Xvfb.
extern char** environ;
#endif

namespace kadrimo {
namespace {

#if defined(_WIN32)

// Windows has no session bus to find: screen readers and input methods reach
// the game through Windows itself. Nothing is looked up on an X display,
// even where DISPLAY names one (under Wine it names the session's), and the
// bus the environment names, or its absence, is left as it is.
TEST(DisplayConnectionOnWindowsTest, FindsNoPublishedBusAndLeavesTheNamedBusAsItWas) {
  // Copied into a string before the loop, since _putenv_s may invalidate the pointer getenv
  // returned.
  const char* caller = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string callers_bus = caller != nullptr ? caller : "";
  DisplayConnection display;
  EXPECT_EQ(display.SelectionOwnerProperty("CLIPBOARD", "WM_NAME"), std::nullopt);
  EXPECT_EQ(DisplayPublishedBus("kadrimo", display), std::nullopt);
  // Setting a variable to the empty string with _putenv_s removes it, so the first round covers an
  // absent bus and the second a named one. The check below reads a null getenv result as empty for
  // the same reason.
  for (const char* named : {"", "unix:path=/run/user/1000/bus"}) {
    _putenv_s("DBUS_SESSION_BUS_ADDRESS", named);
    ChooseSessionBus(display);
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(std::string(now != nullptr ? now : ""), named);
  }
  _putenv_s("DBUS_SESSION_BUS_ADDRESS", callers_bus.c_str());
  display.Close();
  // The second call checks that closing an already closed connection does no harm.
  display.Close();
}

#else

// An Xvfb of the test's own, on a display number it picks itself; DISPLAY
// names it while the suite runs.
class OwnDisplay {
 public:
  // Xvfb writes the number of the display it picked, and a newline, to the descriptor given with
  // -displayfd. The pipe's write end is therefore duplicated to 3 in the child, and the
  // constructor blocks on the read end until the server has reported or failed.
  OwnDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-nolisten",
                                  "tcp",  "-screen",    "0", "640x480x24"};
    std::vector<char*> argv;
    // posix_spawnp wants pointers to writable characters, so argv points into args, which must
    // stay alive and unchanged until the call returns.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading: while it is open, an Xvfb that
    // exits early would cause no end of file, and the read would wait out its full timeout.
    close(fds[1]);
    // posix_spawnp returns its error instead of setting errno, and leaves the pid unspecified on
    // failure. The reset to -1 keeps the destructor from signalling some unrelated process.
    if (spawned != 0) pid_ = -1;
    missing_ = spawned == ENOENT;
    display_ = ReadDisplayNumber(fds[0]);
    close(fds[0]);
  }

  ~OwnDisplay() {
    // The guard matters because kill with -1 signals every process the user may signal, and with 0
    // the whole process group. After SIGTERM, waitpid reaps the child so that no zombie stays
    // behind.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  // ":N", or empty where Xvfb did not start within 20 s.
  const std::string& Name() const { return display_; }
  // Whether there is no Xvfb to start at all.
  bool Missing() const { return missing_; }

 private:
  // Reads byte by byte up to the newline, waiting up to 20 s for each byte. The bytes "99\n" give
  // ":99". If the pipe ends or times out first, c is not a newline and the result is empty, so a
  // number cut short is never taken for a display.
  static std::string ReadDisplayNumber(int fd) {
    std::string number;
    char c = 0;
    pollfd wait{fd, POLLIN, 0};
    while (poll(&wait, 1, 20000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return c == '\n' && !number.empty() ? ":" + number : std::string();
  }

  pid_t pid_ = -1;
  bool missing_ = false;
  std::string display_;
};

// One property to publish and what a look at it must return; an empty string in expected means an
// empty property was read, nullopt that nothing usable was found.
struct PropertyCase {
  const char* name;
  bool owned;           // whether a window owns the selection
  const char* type;     // the property's type, or nullptr for no property
  std::uint8_t format;  // 8, 16 or 32
  std::string value;    // bytes of the property
  std::optional<std::string> expected;
};

void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kSelection = "_KADRIMO_TEST_SELECTION";
constexpr const char* kProperty = "_KADRIMO_TEST_ADDRESS";

// One publisher stays connected through the suite, so the server never
// resets between cases; each case's window goes, with its selection, at
// the case's end.
class SelectionOwnerPropertyTest : public ::testing::TestWithParam<PropertyCase> {
 protected:
  // googletest counts the TEST_P cases and the TEST_F tests of this fixture as two suites, so this
  // runs once for each, with an Xvfb of its own. No failure is reported here: xcb_connect returns
  // a connection object even on error, and SetUp checks it before each test.
  static void SetUpTestSuite() {
    if (const char* caller = std::getenv("DISPLAY")) callers_display_ = caller;
    display_ = new OwnDisplay;
    setenv("DISPLAY", display_->Name().c_str(), 1);
    publisher_ = xcb_connect(display_->Name().c_str(), nullptr);
  }
  // The rest of the run sees the caller's DISPLAY again.
  static void TearDownTestSuite() {
    // The publisher disconnects while its server still runs; deleting display_ then stops the
    // server.
    xcb_disconnect(publisher_);
    delete display_;
    if (callers_display_) {
      setenv("DISPLAY", callers_display_->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

  void SetUp() override {
    // A machine without Xvfb skips the tests, while an Xvfb that is there but does not come up
    // fails them. TearDown still runs after either, which is why window_ starts as
    // XCB_WINDOW_NONE.
    if (display_->Missing()) GTEST_SKIP() << "needs Xvfb (scripts/setup.sh test installs it)";
    ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
    ASSERT_EQ(xcb_connection_has_error(publisher_), 0);
  }
  void TearDown() override {
    // The server drops a selection when its owner window is destroyed, so the next case starts
    // without an owner.
    if (window_ != XCB_WINDOW_NONE) xcb_destroy_window(publisher_, window_);
    Sync();
  }

  // Waits for a round trip to the server. X handles one connection's requests in order, so once
  // this reply is back, everything the publisher sent before has taken effect and other
  // connections can see it. The reply is allocated by xcb and must be freed.
  static void Sync() {
    std::free(xcb_get_input_focus_reply(publisher_, xcb_get_input_focus(publisher_), nullptr));
  }

  // Creates the atom if it is missing, unless only_if_exists is set; then an unknown name gives
  // XCB_ATOM_NONE. A failed request gives XCB_ATOM_NONE too.
  static xcb_atom_t Atom(const char* name, bool only_if_exists = false) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(publisher_,
                              xcb_intern_atom(publisher_, only_if_exists ? 1 : 0,
                                              static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  // A window holding the case's property, owning the selection if it is to.
  void Publish(const PropertyCase& c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(publisher_)).data;
    window_ = xcb_generate_id(publisher_);
    // The window is never mapped; it only carries the property and owns the selection. An
    // input-only window must have depth and border width 0.
    xcb_create_window(publisher_, XCB_COPY_FROM_PARENT, window_, screen->root, -20, -20, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    if (c.type != nullptr) {
      // X counts a property's length in units of its format, not in bytes: the 4 bytes of "unix"
      // are 4 units at format 8 but 1 unit at format 32.
      const auto units = static_cast<std::uint32_t>(c.value.size() / (c.format / 8));
      xcb_change_property(publisher_, XCB_PROP_MODE_REPLACE, window_, Atom(kProperty), Atom(c.type),
                          c.format, units, c.value.data());
    }
    // Interned even when the window is not to own it, so the case without an owner meets an
    // existing selection that nobody holds, not an unknown name.
    const xcb_atom_t selection = Atom(kSelection);
    if (c.owned) xcb_set_selection_owner(publisher_, window_, selection, XCB_CURRENT_TIME);
    Sync();
  }

  // Makes a new connection for each look, so a change to DISPLAY between two looks takes effect.
  static std::optional<std::string> Look(const char* selection, const char* property) {
    return DisplayConnection().SelectionOwnerProperty(selection, property);
  }

  static OwnDisplay* display_;
  static std::optional<std::string> callers_display_;
  static xcb_connection_t* publisher_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

OwnDisplay* SelectionOwnerPropertyTest::display_ = nullptr;
std::optional<std::string> SelectionOwnerPropertyTest::callers_display_;
xcb_connection_t* SelectionOwnerPropertyTest::publisher_ = nullptr;

TEST_P(SelectionOwnerPropertyTest, ReadsOnlyAWholeEightBitStringOfTheOwner) {
  Publish(GetParam());
  EXPECT_EQ(Look(kSelection, kProperty), GetParam().expected);
}

// The longest value that must still be read; the table adds one byte to check that a longer one is
// refused, not cut short.
const std::string kLongest(4096, 'a');

// Only type STRING at format 8 is accepted: UTF8_STRING and 32-bit data give nullopt even when
// their bytes would read well. A NUL inside the value does not end it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionOwnerPropertyTest,
    ::testing::Values(
        PropertyCase{"String", true, "STRING", 8, "unix:path=/tmp/dbus-1", "unix:path=/tmp/dbus-1"},
        PropertyCase{"EmptyString", true, "STRING", 8, "", ""},
        PropertyCase{"BytesAfterANulKept", true, "STRING", 8, std::string("a\0b", 3),
                     std::string("a\0b", 3)},
        PropertyCase{"LongestRead", true, "STRING", 8, kLongest, kLongest},
        PropertyCase{"LongerThanRead", true, "STRING", 8, kLongest + "a", std::nullopt},
        PropertyCase{"Utf8StringType", true, "UTF8_STRING", 8, "unix:path=/a", std::nullopt},
        PropertyCase{"ThirtyTwoBitString", true, "STRING", 32, "unix", std::nullopt},
        PropertyCase{"OwnerWithoutTheProperty", true, nullptr, 8, "", std::nullopt},
        PropertyCase{"PropertyButNoOwner", false, "STRING", 8, "unix:path=/a", std::nullopt}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(SelectionOwnerPropertyTest, CreatesNoAtomWhereTheNamesHaveNone) {
  // These names must not be used elsewhere in the suite, since an atom, once created, lasts until
  // the server resets.
  const char* const selection = "_KADRIMO_TEST_NEVER_NAMED_SELECTION";
  const char* const property = "_KADRIMO_TEST_NEVER_NAMED_PROPERTY";
  EXPECT_EQ(Look(selection, property), std::nullopt);
  EXPECT_EQ(Look(kSelection, property), std::nullopt);
  for (const char* name : {selection, property}) {
    // Asks with only_if_exists, because a plain Atom call would create the very atom whose absence
    // is being checked.
    EXPECT_EQ(Atom(name, /*only_if_exists=*/true), static_cast<xcb_atom_t>(XCB_ATOM_NONE))
        << name << " was created";
  }
}

TEST_F(SelectionOwnerPropertyTest, AnswersEveryLookOnOneConnectionAndNoneWithoutADisplay) {
  Publish(PropertyCase{"String", true, "STRING", 8, "unix:path=/a", "unix:path=/a"});
  DisplayConnection held;
  EXPECT_EQ(held.SelectionOwnerProperty(kSelection, kProperty), "unix:path=/a");
  EXPECT_EQ(held.SelectionOwnerProperty(kSelection, kProperty), "unix:path=/a");
  held.Close();
  const std::string display = display_->Name();
  // Both looks are taken and DISPLAY is put back before anything is compared, so the other tests
  // of the suite find their server again. An unset DISPLAY and one naming a socket that does not
  // exist must both end in nullopt.
  unsetenv("DISPLAY");
  const std::optional<std::string> unset = Look(kSelection, kProperty);
  setenv("DISPLAY", "/nonexistent/socket:0", 1);
  const std::optional<std::string> unreachable = Look(kSelection, kProperty);
  setenv("DISPLAY", display.c_str(), 1);
  EXPECT_EQ(unset, std::nullopt);
  EXPECT_EQ(unreachable, std::nullopt);
}

#endif

}  // namespace
}  // namespace kadrimo
