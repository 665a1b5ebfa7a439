// The character type the program switches to before the toolkit applies
// the environment's locale.
#include "app/utf8_character_type.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>

#include <QApplication>
#include <QWidget>

#include "window/look/control_table.h"
#else
#include <langinfo.h>
#endif

#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

#if defined(_WIN32)

// What Windows holds as the title of a window titled `title` by Qt on the
// windows platform, in a process whose environment asks for the C locale.
std::wstring TitleWindowsHolds(const QString& title) {
  _putenv_s("LC_ALL", "C");
  if (!kadrimo::UseUtf8CharacterType()) return L"(no UTF-8 character type)";
  int argc = 3;
  char arg0[] = "app_test", arg1[] = "-platform", arg2[] = "windows";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(title);
  const auto handle = reinterpret_cast<HWND>(window.winId());
  std::wstring held(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  held.resize(
      static_cast<std::size_t>(GetWindowTextW(handle, held.data(), static_cast<int>(held.size()))));
  return held;
}

// Windows takes the title in UTF-16: there is no character type to switch,
// the environment stays as it was, and the Chinese title (with a character
// beyond the 16-bit plane) reaches the window whole. In a child, for the
// application object of its own.
TEST(Utf8CharacterTypeOnWindowsDeathTest, TheTitleReachesTheWindowUnchangedInUtf16) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString title = QString::fromUtf16(kadrimo::kWindowTitle) + QString::fromUtf16(u"𠀀");
  EXPECT_EXIT(
      {
        const std::wstring held = TitleWindowsHolds(title);
        const char* all = std::getenv("LC_ALL");
        const bool environment_kept =
            all != nullptr && std::string(all) == "C" && std::getenv("LC_CTYPE") == nullptr;
        const bool whole = held == title.toStdWString();
        std::fprintf(stderr, "the window holds \"%s\"%s\n",
                     QString::fromStdWString(held).toUtf8().constData(),
                     environment_kept ? "" : ", and LC_ALL or LC_CTYPE was changed");
        std::exit(whole && environment_kept ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

#else

constexpr const char* kLocaleVariables[] = {
    "LC_ALL",       "LC_CTYPE",       "LC_COLLATE",        "LC_MESSAGES", "LC_MONETARY",
    "LC_NUMERIC",   "LC_TIME",        "LC_PAPER",          "LC_NAME",     "LC_ADDRESS",
    "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION", "LANG"};

struct LocaleCase {
  const char* name;
  std::vector<std::pair<const char*, const char*> > environment;  // the rest unset
  const char* others;  // the locale of every category but the character type
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

std::string Current(int category) { return std::setlocale(category, nullptr); }

bool IsUtf8() {
  const std::string codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// Each case starts from an environment and a locale of its own, and puts
// the test's back after.
class Utf8CharacterTypeTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  void SetUp() override {
    for (const char* name : kLocaleVariables) {
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      unsetenv(name);
    }
    for (const auto& [name, value] : GetParam().environment) setenv(name, value, 1);
    if (std::setlocale(LC_ALL, "") == nullptr) {
      GTEST_SKIP() << "locale " << GetParam().others << " is not generated here";
    }
    std::setlocale(LC_ALL, "C");
  }
  void TearDown() override {
    for (const char* name : kLocaleVariables) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    std::setlocale(LC_ALL, saved_locale_.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::string> > saved_;
  std::string saved_locale_ = Current(LC_ALL);
};

// What the toolkit's application object then finds, as it applies the
// environment's locale itself.
TEST_P(Utf8CharacterTypeTest, TheToolkitFindsAUtf8CharacterTypeAndTheOtherCategoriesAsTheyWere) {
  const bool was_utf8 = [] {
    std::setlocale(LC_ALL, "");
    const bool utf8 = IsUtf8();
    std::setlocale(LC_ALL, "C");
    return utf8;
  }();
  const std::optional<std::string> ctype =
      std::getenv("LC_CTYPE") ? std::optional<std::string>(std::getenv("LC_CTYPE")) : std::nullopt;
  EXPECT_TRUE(kadrimo::UseUtf8CharacterType());
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
  EXPECT_TRUE(IsUtf8()) << "LC_CTYPE is " << Current(LC_CTYPE);
  for (const int category : {LC_MESSAGES, LC_NUMERIC, LC_TIME, LC_COLLATE}) {
    EXPECT_EQ(Current(category), GetParam().others) << "category " << category;
  }
  if (was_utf8) {
    const char* now = std::getenv("LC_CTYPE");
    EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, ctype)
        << "a UTF-8 character type was replaced";
  }
}

// The POSIX locale of a bare container, named or not, whole or for the
// character type alone; and locales already in UTF-8 (Turkish for its
// dotless i, which trips case-blind comparisons).
INSTANTIATE_TEST_SUITE_P(
    Environments, Utf8CharacterTypeTest,
    ::testing::Values(LocaleCase{"NothingSet", {}, "C"}, LocaleCase{"LangC", {{"LANG", "C"}}, "C"},
                      LocaleCase{"AllPosix", {{"LC_ALL", "POSIX"}, {"LC_TIME", "C.UTF-8"}}, "C"},
                      LocaleCase{"CtypeCBesideAChineseLang",
                                 {{"LC_CTYPE", "C"}, {"LANG", "zh_CN.UTF-8"}},
                                 "zh_CN.UTF-8"},
                      LocaleCase{"LangUtf8", {{"LANG", "C.UTF-8"}}, "C.UTF-8"},
                      LocaleCase{"AllTurkishUtf8", {{"LC_ALL", "tr_TR.UTF-8"}}, "tr_TR.UTF-8"}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

#endif

}  // namespace
