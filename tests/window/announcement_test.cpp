// What a screen reader is told: the names of the window, its buttons and
// its entry boxes, and every line the game writes, announced as it is
// written without moving the focus or painting anything.
#include <QAccessible>
#include <QImage>
#include <QScrollBar>
#include <functional>
#include <vector>

#include "support/recording_accessibility.h"
#include "support/session_fixture.h"
#include "window/speech/announcer.h"

namespace kadrimo {
namespace {

class AnnouncementTest : public testing::SessionFixture<testing::RecordingAccessibility> {};

TEST_F(AnnouncementTest, TheWindowIsAFrameNamedByItsTitleAndButtonsByTheirCaptions) {
  QAccessibleInterface* window = Interface(&Form());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Kadrimo（益智游戏）");
  const QStringList captions = {"确定", "清空", "重新开始", "看答案"};
  for (int i = 1; i <= 4; ++i) {
    QAccessibleInterface* button = Interface(Form().Command(i));
    EXPECT_EQ(button->role(), QAccessible::Button) << "Command" << i;
    EXPECT_EQ(button->text(QAccessible::Name), captions[i - 1]) << "Command" << i;
  }
}

// Orca names an editable combo box only after the label related to it as
// its label; the label must not show.
TEST_F(AnnouncementTest, EachEntryBoxIsLabelledByAHiddenLabelWithItsOwnName) {
  const QStringList names = {"第一位数字", "第二位数字", "第三位数字", "第四位数字"};
  for (int i = 1; i <= 4; ++i) {
    QAccessibleInterface* box = Interface(Form().Combo(i));
    ASSERT_EQ(box->role(), QAccessible::ComboBox);
    const auto labels = box->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1) << "Combo" << i;
    QAccessibleInterface* label = labels.front().first;
    EXPECT_EQ(label->text(QAccessible::Name), names[i - 1]);
    EXPECT_TRUE(label->state().invisible) << "Combo" << i;
    Form().Combo(i)->setEditText("7");
    EXPECT_EQ(box->text(QAccessible::Value), "7") << "its current text is read as well";
  }
}

// One step of a game and every announcement it must cause, in order.
struct Step {
  const char* what;
  std::function<void()> act;
  QStringList said;
};

// Orca reads a notification from its label children that are showing and
// labelled nothing, and skips any whose text the notification's name holds:
// after each step the announcer, named nothing, carries the last message in
// its one label, which shows, has no relation and covers no pixel.
TEST_F(AnnouncementTest, EveryLineOfAGameIsAnnouncedOnceInOrderInOneUnrelatedLabel) {
  const std::vector<Step> steps = {
      {"the first round starts before the window shows", [] {}, {}},
      {"blank refusal", [this] { Click(1); }, {"请勿空白"}},
      {"range refusal",
       [this] {
         Guess({"10", "1", "2", "3"});
       },
       {"请在每个框内输入0到9的整数。"}},
      {"repeat refusal",
       [this] {
         Guess({"1", "1", "2", "3"});
       },
       {"数字不可重复"}},
      {"a counted guess, with the score it leaves",
       [this] {
         Guess({"0", "5", "7", "9"});
       },
       {"键入0 5 7 9，正确1，数字3，次数1，当前分数100分"}},
      {"half a minute of clock, a point lost",
       [this] {
         for (int i = 0; i < 30; ++i) Tick();
       },
       {}},
      {"clearing the entries", [this] { Click(2); }, {}},
      {"a win",
       [this] {
         Guess({"5", "0", "7", "2"});
       },
       {"正确!一共猜了2次 最终分数99分，正确答案5 0 7 2"}},
      {"a guess after the round has ended",
       [this] {
         Guess({"1", "2", "3", "4"});
       },
       {"请点击“重新开始”按钮进行初始化！"}},
      {"a new round", [this] { Click(3); }, {"新一轮开始"}},
      {"the player's typing in the transcript and in a box",
       [this] {
         QPlainTextEdit* box = Form().Text1();
         box->setFocus();
         QTest::keyClicks(box, "0579? 1 3");
         QTest::keyClick(box, Qt::Key_Return);
         QTest::keyClicks(Form().Combo(2)->lineEdit(), "8");
       },
       {}},
      {"a give-up, with the code",
       [this] { Click(4); },
       {"您由于看答案，本轮分数0分,游戏结束！正确答案3 9 1 0"}},
  };
  QAccessibleInterface* announcer = Interface(Form().Announcements());
  ASSERT_EQ(announcer->role(), QAccessible::Notification);
  EXPECT_TRUE(announcer->state().invisible) << "nothing is announced before the first message";
  QString carried;
  for (const Step& step : steps) {
    Events().clear();
    step.act();
    QCoreApplication::processEvents();
    EXPECT_EQ(Announcements(), step.said) << step.what;
    if (!step.said.isEmpty()) carried = step.said.back();
    if (carried.isEmpty()) continue;
    EXPECT_EQ(announcer->text(QAccessible::Name), "") << step.what;
    EXPECT_FALSE(announcer->state().invisible) << step.what;
    ASSERT_EQ(announcer->childCount(), 1) << step.what;
    QAccessibleInterface* label = announcer->child(0);
    EXPECT_EQ(label->role(), QAccessible::StaticText) << step.what;
    EXPECT_EQ(label->text(QAccessible::Name), carried) << step.what;
    EXPECT_FALSE(label->state().invisible) << step.what;
    EXPECT_FALSE(label->state().focusable) << step.what;
    EXPECT_TRUE(label->relations().isEmpty()) << step.what;
    EXPECT_TRUE(label->rect().isEmpty()) << step.what << ": it covers no pixel";
  }
}

// An announcement changes nothing on the screen: the focus, the transcript's
// caret and view, and every pixel of the window stay as the step left them.
TEST_F(AnnouncementTest, AnAnnouncementMovesNoFocusCaretOrViewAndPaintsNothing) {
  QPlainTextEdit* box = Form().Text1();
  for (int i = 0; i < 40; ++i) Click(1);  // a transcript taller than its box
  QCoreApplication::processEvents();
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  box->ensureCursorVisible();
  QTest::keyClicks(box, "note");
  QApplication::setCursorFlashTime(0);  // a caret that never blinks paints the same twice
  Events().clear();
  Form().Command(4)->click();  // the line is written; the announcement waits
  QWidget* focus = QApplication::focusWidget();
  const int caret = box->textCursor().position();
  const int view = box->verticalScrollBar()->value();
  const QImage before = Form().grab().toImage();
  QCoreApplication::processEvents();
  ASSERT_EQ(Announcements().size(), 1);
  EXPECT_EQ(QApplication::focusWidget(), focus);
  EXPECT_EQ(box->textCursor().position(), caret);
  EXPECT_EQ(box->verticalScrollBar()->value(), view);
  EXPECT_EQ(Form().grab().toImage(), before);
  EXPECT_EQ(Form().Announcements()->focusPolicy(), Qt::NoFocus);
  QApplication::setCursorFlashTime(1000);
}

TEST_F(AnnouncementTest, MessagesOfOneOperationAreJoinedIntoOneAnnouncementInOrder) {
  Announcer* announcer = Form().Announcements();
  announcer->Queue("请勿空白");
  announcer->Queue("数字不可重复");
  QCoreApplication::processEvents();
  EXPECT_EQ(Announcements(), QStringList({"请勿空白；数字不可重复"}));
}

}  // namespace
}  // namespace kadrimo
