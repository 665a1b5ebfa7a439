// What the screen reader is given for each event of a round. Standard
// library only: the words do not depend on the window.
#include "spoken/spoken_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/event_line.h"
#include "support/readable.h"

namespace kadrimo {
namespace {

struct SpokenCase {
  RoundEvent event;
  std::u16string said;
};

void PrintTo(const SpokenCase& c, std::ostream* os) {
  std::visit([os](const auto& event) { PrintTo(event, os); }, c.event);
}

class SpokenTextTest : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenTextTest, SaysTheEventInWordsThatAreEasyToFollowByEar) {
  EXPECT_EQ(Quoted(SpokenText(GetParam().event)), Quoted(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpokenTextTest,
    ::testing::ValuesIn(std::vector<SpokenCase>{
        {RoundStarted{}, u"新一轮开始"},
        {Refused{Refusal::kBlank}, u"请勿空白"},
        {Refused{Refusal::kRange}, u"请在每个框内输入0到9的整数。"},
        {Refused{Refusal::kRepeat}, u"数字不可重复"},
        {Refused{Refusal::kRoundOver}, u"请点击“重新开始”按钮进行初始化！"},
        {GuessScored{{0, 5, 7, 9}, 1, 3, 1, 100},
         u"键入0 5 7 9，正确1，数字3，次数1，当前分数100分"},
        {GuessScored{{9, 8, 1, 0}, 0, 0, 10, 0}, u"键入9 8 1 0，正确0，数字0，次数10，当前分数0分"},
        {GuessScored{{2, 0, 5, 7}, 1, 4, 32767, 57},
         u"键入2 0 5 7，正确1，数字4，次数32767，当前分数57分"},
        {Won{2, 99, {5, 0, 7, 2}}, u"正确!一共猜了2次 最终分数99分，正确答案5 0 7 2"},
        {Won{0, 0, {0, 1, 2, 3}}, u"正确!一共猜了0次 最终分数0分，正确答案0 1 2 3"},
        {GaveUp{{3, 9, 1, 0}}, u"您由于看答案，本轮分数0分,游戏结束！正确答案3 9 1 0"},
    }));

// Whatever is said of an event holds all of its transcript line, in order
// (the range refusal's ` read as 到): nothing the player could read is
// left unsaid.
bool SaysAllOf(std::u16string_view line, std::u16string_view said) {
  std::size_t at = 0;
  for (char16_t c : line) {
    const char16_t heard = c == u'`' ? u'到' : c;
    at = said.find(heard, at);
    if (at == std::u16string_view::npos) return false;
    ++at;
  }
  return true;
}

TEST(SpokenTextLineTest, EverythingTheTranscriptLineShowsIsSaidInItsOrder) {
  std::vector<RoundEvent> events = {Refused{Refusal::kBlank}, Refused{Refusal::kRange},
                                    Refused{Refusal::kRepeat}, Refused{Refusal::kRoundOver}};
  for (std::int16_t n : {0, 1, 9, 10, 99, 100, 32767}) {
    events.push_back(GuessScored{{3, 1, 4, 5}, 2, 3, n, static_cast<std::int16_t>(100 - n % 101)});
    events.push_back(Won{n, static_cast<std::int16_t>(n % 101), {9, 2, 6, 5}});
    events.push_back(GaveUp{{static_cast<std::int16_t>(n % 10), 2, 3, 4}});
  }
  for (const RoundEvent& event : events) {
    const std::u16string said = SpokenText(event);
    const std::u16string line = testing::LineOf(event).value();
    EXPECT_TRUE(SaysAllOf(line, said)) << Quoted(line) << " said as " << Quoted(said);
  }
}

}  // namespace
}  // namespace kadrimo
