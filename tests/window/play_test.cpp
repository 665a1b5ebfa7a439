/*
 * Plays rounds through the real window, entering guesses, clicking buttons and advancing the
 * clock, then reads the transcript and the labels. The fixture's code is 5072, and the expected
 * counts and scores follow from it. State builds up within a test, so the order of guesses, ticks
 * and clicks matters: a tick counts for the score only after an accepted guess has started the
 * clock. Other tests follow the focus and the text typed into the transcript.
 */
#include <QKeyEvent>
#include <QPropertyNotifier>

#include "support/session_fixture.h"

namespace kadrimo {
namespace {

class PlayTest : public testing::SessionFixture<> {};

TEST_F(PlayTest, FirstSightIsAFreshRound) {
  EXPECT_EQ(Transcript(), "");
  // A fresh entry holds one space, not an empty text.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Form().Combo(i)->currentText(), " ");
  // CellsDiffer describes the differences as text, so an empty result means that all the compared
  // cells match.
  EXPECT_EQ(CellsDiffer(testing::FreshRoundCells()), "");
  EXPECT_FALSE(Form().Timer1()->isActive());
  EXPECT_EQ(QApplication::focusWidget(), Form().Command(1));
}

TEST_F(PlayTest, AWholeRoundWithAKnownCode) {
  // Against 5072, only the 7 stands in its right place, while 0, 5 and 7 all occur in the code.
  // The second count includes the first, hence 1 and 3.
  Guess({"0", "5", "7", "9"});
  EXPECT_EQ(Caption("Label2(1)"), "1");
  EXPECT_EQ(Caption("Label10"), "3");
  EXPECT_EQ(Caption("Label11"), "1");
  EXPECT_EQ(Caption("Label22"), "100");
  EXPECT_TRUE(Form().Timer1()->isActive());
  // Each Tick() counts as one second. After 31 of them one point is gone from the 100.
  for (int i = 0; i < 31; ++i) Tick();
  EXPECT_EQ(Caption("Label19"), "31");
  EXPECT_EQ(Caption("Label22"), "99");
  Guess({"5", "0", "7", "2"});
  EXPECT_EQ(Transcript(), "键入0579正确1数字3次数1\n正确!一共猜了2次 最终分数99分\n");
  EXPECT_FALSE(Form().Timer1()->isActive());
  EXPECT_EQ(CellsDiffer(testing::WonCells(u"5072", u"0", u"31", u"99")), "");
  Click(3);
  EXPECT_EQ(Caption("Label22"), "---");
  EXPECT_EQ(Transcript(), "");
}

// The three guesses fail for three different reasons, and each adds its own line. None of them
// counts as a try or starts the clock.
TEST_F(PlayTest, RefusalsAreTranscriptLinesOnly) {
  Click(1);
  Guess({"1", "1", "2", "3"});
  Guess({"10", "1", "2", "3"});
  EXPECT_EQ(Transcript(), "请勿空白\n数字不可重复\n请在每个框内输入0`9的整数。\n");
  EXPECT_FALSE(Form().Timer1()->isActive());
  EXPECT_EQ(Caption("Label11"), "0");
  EXPECT_EQ(Form().Combo(1)->currentText(), "10") << "entries stay as typed";
}

// A guess picked from the four lists, with the mouse or with the keys,
// reads as the same guess typed.
enum class Pick { kWithTheMouse, kWithTheKeys };

class PickTest : public testing::SessionFixture<::testing::TestWithParam<Pick>> {};

TEST_P(PickTest, PickingFromTheListsActsAsTyping) {
  const QStringList digits = {"0", "5", "7", "9"};
  for (int number = 1; number <= 4; ++number) {
    if (GetParam() == Pick::kWithTheMouse) {
      ASSERT_NO_FATAL_FAILURE(PickWithTheMouse(number, digits[number - 1]));
    } else {
      ASSERT_NO_FATAL_FAILURE(PickWithTheKeys(number, digits[number - 1]));
    }
    EXPECT_EQ(Form().Combo(number)->currentText(), digits[number - 1]) << "Combo" << number;
    // A list left open would lie over the window while the next box is used.
    EXPECT_FALSE(Form().Combo(number)->view()->isVisible()) << "the list stays open";
    EXPECT_EQ(Form().Combo(number)->count(), 10) << "Combo" << number;
  }
  Click(1);
  // This is the line that the same guess gives when typed, so both ways of picking must reach the
  // rules unchanged.
  EXPECT_EQ(Transcript(), "键入0579正确1数字3次数1\n");
}

INSTANTIATE_TEST_SUITE_P(Ways, PickTest, ::testing::Values(Pick::kWithTheMouse, Pick::kWithTheKeys),
                         [](const ::testing::TestParamInfo<Pick>& info) {
                           // The text becomes the end of the test's name; without it the runs
                           // would be numbered.
                           return info.param == Pick::kWithTheMouse ? "WithTheMouse"
                                                                    : "WithTheKeys";
                         });

TEST_F(PlayTest, ClearEntriesBlanksTheBoxesAndKeepsTheClockRunning) {
  Guess({"1", "2", "3", "4"});
  Click(2);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Form().Combo(i)->currentText(), " ");
  // The result of the last guess is blanked with the entries, but the number of tries stays.
  EXPECT_EQ(Caption("Label2(1)"), " ");
  EXPECT_EQ(Caption("Label11"), "1");
  EXPECT_TRUE(Form().Timer1()->isActive());
}

TEST_F(PlayTest, GivingUpShowsTheCodeAndEndsTheRound) {
  Click(4);
  // The four labels, read in this order, spell the code.
  EXPECT_EQ(Caption("Label6") + Caption("Label7") + Caption("Label8") + Caption("Label9"), "5072");
  EXPECT_EQ(Caption("Label22"), "0");
  EXPECT_EQ(Transcript(), "您由于看答案，本轮分数0分,游戏结束！\n");
  EXPECT_FALSE(Form().Timer1()->isActive());
}

TEST_F(PlayTest, TheClockCarriesMinutesAndTakesPointsAtEveryHalfMinute) {
  Guess({"1", "2", "3", "4"});
  EXPECT_EQ(Form().Timer1()->interval(), 1000);
  // Qt's default coarse timer may be off by 5 percent, about 50 ms on each of these seconds.
  EXPECT_EQ(Form().Timer1()->timerType(), Qt::PreciseTimer);
  // Sixty seconds hold two half minutes, so the score falls from 100 to 98 while the seconds go
  // back to 0 and the minutes to 1.
  for (int i = 0; i < 60; ++i) Tick();
  EXPECT_EQ(Caption("Label17"), "1");
  EXPECT_EQ(Caption("Label19"), "0");
  EXPECT_EQ(Caption("Label22"), "98");
}

// After a give-up before any guess, every accepted guess switches the clock
// on again; while it runs, that must not restart its one-second rhythm,
// which a stop and a start would. The clock's active property is watched
// for every stop and start; the win at the end shows that the watch sees one.
TEST_F(PlayTest, SwitchingOnARunningClockKeepsItsOneSecondRhythm) {
  QTimer* clock = Form().Timer1();
  Click(4);
  Guess({"1", "2", "3", "4"});
  ASSERT_TRUE(clock->isActive());
  int stops_and_starts = 0;
  // The notifier works only as long as this object lives, so it must be kept in a variable. It is
  // set after the first accepted guess, which leaves that start out of the count.
  const QPropertyNotifier watch =
      clock->bindableActive().addNotifier([&stops_and_starts] { ++stops_and_starts; });
  Guess({"1", "2", "3", "5"});
  // A stop followed by a start would end with the clock active as well, so isActive() alone could
  // not tell; the count would be 2.
  EXPECT_EQ(stops_and_starts, 0) << "the running clock was stopped or started again";
  EXPECT_TRUE(clock->isActive());
  Guess({"5", "0", "7", "2"});
  EXPECT_EQ(stops_and_starts, 1) << "the win stops the clock once";
  EXPECT_FALSE(clock->isActive());
}

TEST_F(PlayTest, TabVisitsButtonsThenEntriesTwoToFourThenOneThenTheTranscript) {
  // Command(1) stands at both ends because the focus goes round in a ring.
  const std::vector<QWidget*> order = {Form().Command(1), Form().Command(2), Form().Command(3),
                                       Form().Command(4), Form().Combo(2),   Form().Combo(3),
                                       Form().Combo(4),   Form().Combo(1),   Form().Text1(),
                                       Form().Command(1)};
  auto focused = [] {
    QWidget* w = QApplication::focusWidget();
    // An entry box's field has the focus on the box's behalf.
    return w && qobject_cast<QComboBox*>(w->parentWidget()) ? w->parentWidget() : w;
  };
  // The steps below are relative to this starting point, so a wrong one ends the test.
  ASSERT_EQ(focused(), order.front());
  for (std::size_t i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), order[i]) << "step " << i;
  }
  // With ten entries, i runs from 8 down to 0: the decrement in the condition skips the last
  // entry, where the focus already is.
  for (std::size_t i = order.size() - 1; i-- > 0;) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), order[i]) << "back to " << i;
  }
}

TEST_F(PlayTest, NotesTypedIntoTheTranscriptStayAndLinesFollowThem) {
  QPlainTextEdit* box = Form().Text1();
  box->setFocus();
  QTest::keyClicks(box, "1234?");
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClicks(box, "abc");
  Click(1);
  // The refusal is added right after "abc", with no line break put before it.
  EXPECT_EQ(Transcript(), "1234?\nabc请勿空白\n");
  EXPECT_EQ(box->textCursor().position(), 0) << "the box shows its text from the start";
  // A QPlainTextEdit types a tab character by default, so the box has to be set to pass the focus
  // on.
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_FALSE(Transcript().contains('\t')) << "Tab moves on, it types nothing";
}

}  // namespace
}  // namespace kadrimo
