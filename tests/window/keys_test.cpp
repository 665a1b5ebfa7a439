// The keys a player presses on the entry boxes and the buttons, through the
// real window.
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "support/session_fixture.h"
#include "window/widget_board.h"

namespace kadrimo {
namespace {

class KeysTest : public testing::SessionFixture<> {
 protected:
  // Keys go to the line edit inside the box, since that is the widget that holds the focus when a
  // player types. Numbers run from 1 to 4.
  QLineEdit* Field(int number) { return Form().Combo(number)->lineEdit(); }

  // Presses `key` in an entry box's field and returns the field's text.
  QString Press(int number, Qt::Key key) {
    QTest::keyClick(Field(number), key);
    return Form().Combo(number)->currentText();
  }
};

// How the box's text came about before the arrow keys are pressed.
enum class Start { kRoundStart, kTyped, kPicked, kRulesWrite };

// One run of EntryListTest: bring the box to its starting text, press the keys in order, then
// compare the text that is left.
struct ArrowCase {
  const char* name;
  Start start;
  // Left empty for kRoundStart, which does not read it.
  QString text;  // typed or written; for kPicked, the item picked
  std::vector<Qt::Key> keys;
  // The text after the last key only; the texts in between appear just in the failure message.
  QString expected;
};

// GoogleTest finds this overload by the argument's type and prints the name in its reports, where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

// Taking TestWithParam as the fixture's base gives the tests GetParam() next to the window
// helpers.
class EntryListTest : public testing::SessionFixture<::testing::TestWithParam<ArrowCase>> {};

// The arrow keys must move from the text now in the box, not from the row picked last. Text that
// equals no item counts as standing before the first one, so Down gives "0" and Up changes
// nothing.
TEST_P(EntryListTest, TheListFollowsTheTextOfTheBox) {
  const ArrowCase& c = GetParam();
  QComboBox* combo = Form().Combo(2);
  QLineEdit* field = combo->lineEdit();
  field->setFocus();
  switch (c.start) {
    case Start::kRoundStart:
      break;
    case Start::kTyped:
      // A box starts the round with a space in it. With all of it selected, the first key replaces
      // the space, so typing 5 gives "5" and not " 5".
      field->selectAll();
      QTest::keyClicks(field, c.text);
      break;
    case Start::kPicked:
      // A fatal failure inside a helper only returns from that helper; the macro makes it end this
      // test too.
      ASSERT_NO_FATAL_FAILURE(PickWithTheKeys(2, c.text));
      break;
    case Start::kRulesWrite: {
      // The earlier pick leaves a row for the box to remember. After the rules write "3", Down
      // must give "4"; an "8" would mean that the box still moved from the picked 7.
      ASSERT_NO_FATAL_FAILURE(PickWithTheKeys(2, "7"));  // picked before the rules write
      WidgetBoard(Form()).SetEntryText(Entry::Combo2, c.text.toStdU16String());
      ASSERT_EQ(combo->currentText(), c.text) << "the rules' text is kept exactly";
      break;
    }
  }
  QStringList seen;
  for (Qt::Key key : c.keys) {
    QTest::keyClick(field, key);
    seen << combo->currentText();
  }
  EXPECT_EQ(combo->currentText(), c.expected)
      << "texts after each key: " << seen.join(" | ").toStdString();
  // The list holds the ten digits, and neither typed text nor the rules' text may join them.
  EXPECT_EQ(combo->count(), 10);
}

// "55" and "7x" begin with a digit that is in the list, yet Down gives "0" for both: only a match
// of the whole text counts. The cases at "9" and "0" show that the list does not wrap round. The
// function at the end turns each name into part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Arrows, EntryListTest,
    ::testing::Values(
        ArrowCase{
            "DownFromTheRoundStartSpaceGivesZero", Start::kRoundStart, "", {Qt::Key_Down}, "0"},
        ArrowCase{"DownTwiceFromTheRoundStartGivesOne",
                  Start::kRoundStart,
                  "",
                  {Qt::Key_Down, Qt::Key_Down},
                  "1"},
        ArrowCase{"UpFromTheRoundStartChangesNothing", Start::kRoundStart, "", {Qt::Key_Up}, " "},
        ArrowCase{"DownFromATypedDigitGivesTheNext", Start::kTyped, "5", {Qt::Key_Down}, "6"},
        ArrowCase{"UpFromATypedDigitGivesTheOneBefore", Start::kTyped, "5", {Qt::Key_Up}, "4"},
        ArrowCase{
            "DownFromTypedTextThatIsNoItemGivesZero", Start::kTyped, "55", {Qt::Key_Down}, "0"},
        ArrowCase{"DownFromAnEmptyFieldGivesZero", Start::kTyped, "", {Qt::Key_Down}, "0"},
        ArrowCase{"DownFromAPickedItemGivesTheNext", Start::kPicked, "7", {Qt::Key_Down}, "8"},
        ArrowCase{"DownStopsAtNine", Start::kPicked, "9", {Qt::Key_Down}, "9"},
        ArrowCase{"UpStopsAtZero", Start::kPicked, "0", {Qt::Key_Up}, "0"},
        ArrowCase{"DownFromTextThatOnlyStartsWithADigitGivesZero",
                  Start::kTyped,
                  "7x",
                  {Qt::Key_Down},
                  "0"},
        ArrowCase{"DownAfterTheRulesBlankThePickedBoxGivesZero",
                  Start::kRulesWrite,
                  " ",
                  {Qt::Key_Down},
                  "0"},
        ArrowCase{"DownAfterTheRulesWriteADigitMovesFromIt",
                  Start::kRulesWrite,
                  "3",
                  {Qt::Key_Down},
                  "4"}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// The box first has "4" picked, then the rules write "12", which is no item. Opening the list must
// neither mark the old row as current nor put an item's text in place of "12".
TEST_F(KeysTest, OpeningTheListOfABlankBoxShowsNoItemAsCurrent) {
  QComboBox* combo = Form().Combo(1);
  ASSERT_NO_FATAL_FAILURE(PickWithTheKeys(1, "4"));
  WidgetBoard(Form()).SetEntryText(Entry::Combo1, u"12");
  combo->showPopup();
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(combo->currentText(), "12");
  combo->hidePopup();
}

// A key pressed on a focused button, and how many times each button is
// pressed by it.
struct ButtonKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // Clicks expected of Command(2), which has the focus; the other three must get 0 in each case.
  int presses;
};

void PrintTo(const ButtonKeyCase& c, std::ostream* os) { *os << c.name; }

class ButtonKeyTest : public testing::SessionFixture<::testing::TestWithParam<ButtonKeyCase>> {};

TEST_P(ButtonKeyTest, EnterAndSpacePressTheFocusedButtonOnly) {
  const ButtonKeyCase& c = GetParam();
  // A QSignalSpy can be neither copied nor moved, so the vector holds pointers. The spies must
  // exist before the key is pressed, as they record only the signals sent after that.
  std::vector<std::unique_ptr<QSignalSpy>> clicks;
  for (int i = 1; i <= 4; ++i) {
    clicks.push_back(std::make_unique<QSignalSpy>(Form().Command(i), &QPushButton::clicked));
  }
  QPushButton* focused = Form().Command(2);
  focused->setFocus();
  QTest::keyClick(focused, c.key, c.modifiers);
  for (int i = 1; i <= 4; ++i) {
    // The spies count from 0 and the buttons from 1, so Command(2) is read from clicks[1].
    EXPECT_EQ(clicks[i - 1]->count(), i == 2 ? c.presses : 0) << "Command" << i;
  }
}

// The keypad's Enter is sent with KeypadModifier, as a keyboard sends it, and must still press.
// Return with Ctrl must not, so modifiers cannot simply be ignored.
INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeyTest,
    ::testing::Values(ButtonKeyCase{"Return", Qt::Key_Return, Qt::NoModifier, 1},
                      ButtonKeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                      ButtonKeyCase{"Space", Qt::Key_Space, Qt::NoModifier, 1},
                      ButtonKeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, 0},
                      ButtonKeyCase{"CtrlReturn", Qt::Key_Return, Qt::ControlModifier, 0}),
    [](const ::testing::TestParamInfo<ButtonKeyCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(KeysTest, EnterOnTheFocusedSubmitButtonRunsTheGuess) {
  Type({"1", "2", "3", "4"});
  Form().Command(1)->setFocus();
  QTest::keyClick(Form().Command(1), Qt::Key_Return);
  // The fixture's code is 5072. Of 1234 only the 2 occurs in it, and in another place, which gives
  // 0 right, 1 digit and 1 try.
  EXPECT_EQ(Transcript(), "键入1234正确0数字1次数1\n");
}

// Return, Enter and Escape where the player types press no button (no
// button acts as a default one): in an entry box they keep its text and add
// nothing to its list; in the transcript Return and Enter start new lines.
TEST_F(KeysTest, EnterAndEscapeInTheBoxesPressNoButtonAndAddNothingToAList) {
  std::vector<std::unique_ptr<QSignalSpy>> clicks;
  for (int i = 1; i <= 4; ++i) {
    clicks.push_back(std::make_unique<QSignalSpy>(Form().Command(i), &QPushButton::clicked));
  }
  const std::vector<Qt::Key> keys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
  for (int i = 1; i <= 4; ++i) {
    // Box 1 gets "5" and box 4 gets "8", so each box has a text of its own.
    const QString typed = QString::number(i + 4);
    Field(i)->setFocus();
    Field(i)->selectAll();
    QTest::keyClicks(Field(i), typed);
    for (Qt::Key key : keys) QTest::keyClick(Field(i), key);
    EXPECT_EQ(Form().Combo(i)->currentText(), typed) << "Combo" << i;
    // An editable QComboBox by default adds an entered text to its list on Return, which this
    // count rules out.
    EXPECT_EQ(Form().Combo(i)->count(), 10) << "Combo" << i;
  }
  Form().Text1()->setFocus();
  for (Qt::Key key : keys) QTest::keyClick(Form().Text1(), key);
  // Two line breaks for three keys: Escape leaves no trace.
  EXPECT_EQ(Transcript(), "\n\n") << "Return and Enter start new lines in the transcript";
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(clicks[i - 1]->count(), 0) << "Command" << i;
  }
}

}  // namespace
}  // namespace kadrimo
