// The character type the program switches to before the toolkit applies
// the environment's locale.
#include "app/utf8_character_type.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kLocaleVariables[] = {
    "LC_ALL",       "LC_CTYPE",       "LC_COLLATE",        "LC_MESSAGES", "LC_MONETARY",
    "LC_NUMERIC",   "LC_TIME",        "LC_PAPER",          "LC_NAME",     "LC_ADDRESS",
    "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION", "LANG"};

struct LocaleCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> environment;  // the rest unset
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
  std::vector<std::pair<std::string, std::string>> saved_;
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

}  // namespace
