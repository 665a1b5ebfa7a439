// Private and platform headers of Qt's, here only. Under the offscreen
// platform accessibility is on only once the platform's QPlatformAccessibility
// says so (QAccessible::isActive() asks it, and no bridge runs there to switch
// it on), and only QPlatformAccessibility::setActive, reached through
// QGuiApplicationPrivate::platformIntegration(), sets that: QAccessible::setActive
// only tells observers. Qt 6.4 and 6.8 have no public means to it. The window
// tests link Qt6::GuiPrivate for this alone.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <QAccessible>
#include <QImage>
#include <QMetaEnum>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/session_fixture.h"
#include "window/speech/announcer.h"

namespace kadrimo {
namespace {

// Accessibility switched on before the window is made, as a screen reader
// that is already running switches it on, with every event recorded. The
// platform is what a screen reader switches on; QAccessible only asks it.
class RecordingAccessibility : public ::testing::Test {
 protected:
  RecordingAccessibility() {
    Platform()->setActive(true);
    previous_ = QAccessible::installUpdateHandler(&Record);
    Events().clear();
  }
  ~RecordingAccessibility() override {
    QAccessible::installUpdateHandler(previous_);
    Platform()->setActive(false);
  }

  void SetUp() override { ASSERT_TRUE(QAccessible::isActive()); }

  struct Event {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QObject* object;
    QString labels;  // a notification's label children's texts, joined
  };
  static std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
  }

  // What the screen reader was told to say: the text of the labels of each
  // notification at the moment it is shown.
  static QStringList Announcements() {
    QStringList said;
    for (const Event& e : Events()) {
      if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification)
        said << e.labels;
    }
    return said;
  }

 private:
  static QPlatformAccessibility* Platform() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
  }

  static void Record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface == nullptr) return;
    QString labels;
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* child = iface->child(i);
      if (child->role() == QAccessible::StaticText) labels += child->text(QAccessible::Name);
    }
    Events().push_back(
        {event->type(), iface->role(), iface->text(QAccessible::Name), event->object(), labels});
  }

  QAccessible::UpdateHandler previous_ = nullptr;
};

class AnnouncementTest : public testing::SessionFixture<RecordingAccessibility> {
 protected:
  QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
};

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

// Each object of the accessibility tree below IFACE that reports the focus,
// as a screen reader walking the tree meets them: by its object's name, or
// by its role and name where it has no object of its own (a list's item).
void CollectFocused(QAccessibleInterface* iface, QStringList& found) {
  if (iface->state().focused) {
    const QString name = iface->object() != nullptr ? iface->object()->objectName() : QString();
    found << (!name.isEmpty()
                  ? name
                  : QString("%1 '%2'").arg(
                        QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role()),
                        iface->text(QAccessible::Name)));
  }
  for (int i = 0; i < iface->childCount(); ++i) {
    if (QAccessibleInterface* child = iface->child(i)) CollectFocused(child, found);
  }
}

// A player types into the first box and presses a button: with Space or
// Enter once the button has the focus, or with a click.
enum class Press { kSpace, kEnter, kClick };

struct ButtonPress {
  int command;
  Press press;
};

class FocusTreeTest : public AnnouncementTest {
 protected:
  QStringList FocusedInTree() {
    QStringList found;
    CollectFocused(Interface(&Form()), found);
    return found;
  }
};

// The box holds the focus for its field and is the one object that reports
// it; a field that reported it too would stay focused in a reader's cache
// once the box had lost the focus, since readers hear of the box's focus
// only.
TEST_F(FocusTreeTest, WhileABoxIsTypedIntoAndAfterEachButtonOneObjectReportsTheFocus) {
  std::vector<ButtonPress> presses;
  for (int command = 1; command <= 4; ++command) {
    for (Press press : {Press::kSpace, Press::kEnter, Press::kClick}) {
      presses.push_back({command, press});
    }
  }
  for (const ButtonPress& p : presses) {
    const std::string what = "Command" + std::to_string(p.command) + " by " +
                             (p.press == Press::kSpace   ? "Space"
                              : p.press == Press::kEnter ? "Enter"
                                                         : "a click");
    Form().Combo(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Form().Combo(1)->lineEdit(), "12");
    EXPECT_EQ(FocusedInTree(), QStringList{"Combo1"}) << what << ", while typing";
    QPushButton* button = Form().Command(p.command);
    if (p.press == Press::kClick) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      button->setFocus(Qt::TabFocusReason);
      QTest::keyClick(button, p.press == Press::kSpace ? Qt::Key_Space : Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), button) << what;
    EXPECT_EQ(FocusedInTree(), QStringList{button->objectName()}) << what;
  }
}

// A closed list keeps a current item, which reports the focus, and a
// selected one, which readers take for the box's value: it is the box's
// child only while it is open.
TEST_F(FocusTreeTest, AnEntryBoxListIsInTheTreeOnlyWhileItIsOpen) {
  QComboBox* box = Form().Combo(2);
  QAccessibleInterface* iface = Interface(box);
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(box, Qt::Key_Down);  // the list's first item is current now
  ASSERT_EQ(box->currentText(), "0");
  for (const char* when : {"before the list opens", "after it has closed"}) {
    ASSERT_EQ(iface->childCount(), 1) << when;
    EXPECT_EQ(iface->child(0)->object(), box->lineEdit()) << when;
    EXPECT_FALSE(iface->state().expanded) << when;
    EXPECT_EQ(FocusedInTree(), QStringList{"Combo2"}) << when;
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return iface->childCount() == 2; }));
    EXPECT_EQ(iface->child(0)->role(), QAccessible::List);
    EXPECT_EQ(iface->indexOfChild(Interface(box->lineEdit())), 1);
    EXPECT_TRUE(iface->state().expanded);
    box->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return iface->childCount() == 1; }));
  }
}

// Qt tells readers of a new value of a box (and so of its name) when its
// current item changes; an edit is told the same way.
TEST_F(FocusTreeTest, EachEditOfABoxIsToldAsItsNewValueAndName) {
  QComboBox* box = Form().Combo(3);
  QAccessibleInterface* iface = Interface(box);
  box->setFocus(Qt::TabFocusReason);
  for (const QString& key : {QString("5"), QString("7")}) {
    Events().clear();
    QTest::keyClicks(box->lineEdit(), key);
    QCoreApplication::processEvents();
    const bool told = std::ranges::any_of(Events(), [box](const Event& e) {
      return e.type == QAccessible::ValueChanged && e.object == box;
    });
    EXPECT_TRUE(told) << "after " << key.toStdString();
    EXPECT_EQ(iface->text(QAccessible::Value), box->currentText());
#ifdef Q_OS_UNIX
    EXPECT_EQ(iface->text(QAccessible::Name), box->currentText());
#else
    EXPECT_EQ(iface->text(QAccessible::Name), box->accessibleName());  // the name the window gave
#endif
  }
  EXPECT_EQ(box->currentText(), "57");
}

// The field reads as the line edit it is, save the focus: its text, caret,
// selection and where each character shows, and it takes edits. (Two
// characters, which the field shows whole.)
TEST_F(FocusTreeTest, AnEntryFieldReadsAndEditsItsTextAsALineEdit) {
  QLineEdit* field = Form().Combo(4)->lineEdit();
  Form().Combo(4)->setFocus(Qt::TabFocusReason);
  field->setText("46");
  field->setSelection(0, 1);  // "4", the caret after it
  QAccessibleInterface* iface = Interface(field);
  ASSERT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_FALSE(iface->state().focused);
  EXPECT_FALSE(iface->state().focusable);
  EXPECT_TRUE(iface->state().editable);
  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(iface->text(QAccessible::Value), "46");
  EXPECT_EQ(text->characterCount(), 2);
  EXPECT_EQ(text->text(0, 2), "46");
  EXPECT_EQ(text->cursorPosition(), 1);
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 1));
  EXPECT_EQ(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), "6");
  const QRect shown(field->mapToGlobal(QPoint(0, 0)), field->size());
  for (int i = 0; i < 2; ++i) {
    const QRect r = text->characterRect(i);
    EXPECT_TRUE(shown.contains(r.center())) << "character " << i;
    EXPECT_EQ(text->offsetAtPoint(QPoint(r.left() + r.width() / 4, r.center().y())), i)
        << "character " << i;
  }
  EXPECT_LT(text->characterRect(0).right(), text->characterRect(1).left());
  text->setSelection(0, 1, 2);
  EXPECT_EQ(field->selectedText(), "6");
  iface->editableTextInterface()->replaceText(0, 1, "2");
  EXPECT_EQ(field->text(), "26");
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
