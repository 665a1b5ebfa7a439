/*
 * Checks the message InputMethodNotice gives when fcitx is the chosen input method but the session
 * bus is disabled. One table of environments drives one test, which checks first whether there is
 * a notice, then its form: a Chinese line followed by an English one. The cases also fix which
 * variable wins: Qt's own settings decide before XMODIFIERS and GTK_IM_MODULE are considered.
 */
#include "app/input_method_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace kadrimo {
namespace {

// The third value is for cases where only XMODIFIERS or GTK_IM_MODULE names fcitx; the notice must
// then also mention QT_IM_MODULE=fcitx.
enum class Said { kNothing, kNotice, kNoticeNamingQtKey };

struct NoticeCase {
  const char* name;
  InputMethodEnvironment environment;  // QT_IM_MODULES, QT_IM_MODULE, XMODIFIERS, GTK_IM_MODULE
  const char* bus;                     // DBUS_SESSION_BUS_ADDRESS as chosen
  Said said;
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kNoBus = "disabled:";

class InputMethodNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(InputMethodNoticeTest, SpeaksOnlyWhereFcitxIsNamedAndThereIsNoBus) {
  const NoticeCase& c = GetParam();
  const std::optional<std::string> notice = InputMethodNotice(c.bus, c.environment);
  // Past this line the notice is there exactly when expected, so the return below ends only the
  // cases that expect silence.
  ASSERT_EQ(notice.has_value(), c.said != Said::kNothing) << notice.value_or("(nothing)");
  if (!notice) return;
  const std::size_t first_end = notice->find('\n');
  ASSERT_NE(first_end, std::string::npos);
  // The newline stays with the Chinese line, so the rest begins at the first English character.
  const std::string chinese = notice->substr(0, first_end + 1);
  const std::string english = notice->substr(first_end + 1);
  EXPECT_TRUE(chinese.starts_with("kadrimo：用 fcitx 输入中文需要 D-Bus 会话总线")) << chinese;
  EXPECT_TRUE(english.starts_with("kadrimo: Chinese input through fcitx needs a D-Bus session "))
      << english;
  EXPECT_TRUE(english.ends_with(".\n")) << english;
  // The first newline of the English part must be its last character, which makes the whole notice
  // two lines.
  EXPECT_EQ(english.find('\n'), english.size() - 1) << "two lines: " << *notice;
  for (const std::string& line : {chinese, english}) {
    EXPECT_NE(line.find("DBUS_SESSION_BUS_ADDRESS"), std::string::npos) << line;
    // Both sides are booleans: the Qt setting must appear in both languages when expected and in
    // neither otherwise.
    EXPECT_EQ(line.find("QT_IM_MODULE=fcitx") != std::string::npos,
              c.said == Said::kNoticeNamingQtKey)
        << line;
  }
}

// Precedence, traced: ibus in QT_IM_MODULES with fcitx in QT_IM_MODULE gives silence, as the list
// comes first. A list of just a semicolon names nothing, so QT_IM_MODULE counts and there is a
// notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputMethodNoticeTest,
    ::testing::Values(
        NoticeCase{"FcitxSession", {"", "fcitx", "@im=fcitx", "fcitx"}, kNoBus, Said::kNotice},
        NoticeCase{"Fcitx5Key", {"", "fcitx5", "", ""}, kNoBus, Said::kNotice},
        NoticeCase{"KeyInCapitalsWithParameters", {"", "Fcitx:x", "", ""}, kNoBus, Said::kNotice},
        NoticeCase{
            "QtKeyListWithFcitxSecond", {"wayland;fcitx", "", "", ""}, kNoBus, Said::kNotice},
        NoticeCase{
            "QtKeyListBeforeTheSingleKey", {"ibus", "fcitx", "", ""}, kNoBus, Said::kNothing},
        NoticeCase{
            "EmptyQtKeyListLeavesTheSingleKey", {";", "fcitx", "", ""}, kNoBus, Said::kNotice},
        NoticeCase{"XmodifiersAloneNamesTheQtKey",
                   {"", "", "@im=fcitx", ""},
                   kNoBus,
                   Said::kNoticeNamingQtKey},
        NoticeCase{
            "Fcitx5Xmodifiers", {"", "", "@im=fcitx5", ""}, kNoBus, Said::kNoticeNamingQtKey},
        NoticeCase{"GtkModuleAlone", {"", "", "", "fcitx"}, kNoBus, Said::kNoticeNamingQtKey},
        NoticeCase{
            "IbusKeyInAFcitxSession", {"", "ibus", "@im=fcitx", "fcitx"}, kNoBus, Said::kNothing},
        NoticeCase{"IbusSession", {"", "ibus", "@im=ibus", "ibus"}, kNoBus, Said::kNothing},
        NoticeCase{"ComposeKey", {"", "compose", "@im=fcitx", ""}, kNoBus, Said::kNothing},
        NoticeCase{"OtherXInputMethod", {"", "", "@im=kinput2", "xim"}, kNoBus, Said::kNothing},
        NoticeCase{"NoInputMethod", {"", "", "", ""}, kNoBus, Said::kNothing},
        NoticeCase{"FcitxWithTheUsersBus",
                   {"", "fcitx", "@im=fcitx", "fcitx"},
                   "unix:path=/run/user/1000/bus",
                   Said::kNothing},
        NoticeCase{"FcitxWithAPublishedBus",
                   {"", "fcitx", "", ""},
                   "unix:abstract=/tmp/dbus-1,guid=2",
                   Said::kNothing}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kadrimo
