// The character type the program switches to before it names its window.
#include "app/utf8_character_type.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <string>

namespace {

std::string Current(int category) { return std::setlocale(category, nullptr); }

// Each case starts from a locale of its own and puts the test's back after.
class Utf8CharacterTypeTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_ALL, GetParam()) == nullptr) {
      GTEST_SKIP() << "locale " << GetParam() << " is not generated here";
    }
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_ = Current(LC_ALL);
};

bool IsUtf8() {
  const std::string codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

TEST_P(Utf8CharacterTypeTest, CharacterTypeEndsUtf8AndOtherCategoriesKeepTheirLocale) {
  const bool was_utf8 = IsUtf8();
  const std::string ctype = Current(LC_CTYPE);
  const std::string messages = Current(LC_MESSAGES);
  const std::string numeric = Current(LC_NUMERIC);
  EXPECT_TRUE(kadrimo::UseUtf8CharacterType());
  EXPECT_TRUE(IsUtf8()) << "LC_CTYPE is " << Current(LC_CTYPE);
  if (was_utf8) {
    EXPECT_EQ(Current(LC_CTYPE), ctype) << "a UTF-8 character type was replaced";
  }
  EXPECT_EQ(Current(LC_MESSAGES), messages);
  EXPECT_EQ(Current(LC_NUMERIC), numeric);
}

// The POSIX locale of a bare container, and locales already in UTF-8
// (Turkish for its dotless i, which trips case-blind comparisons).
INSTANTIATE_TEST_SUITE_P(Locales, Utf8CharacterTypeTest,
                         ::testing::Values("C", "POSIX", "C.UTF-8", "zh_CN.UTF-8", "tr_TR.UTF-8"));

}  // namespace
