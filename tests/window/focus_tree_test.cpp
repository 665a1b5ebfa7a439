// What a screen reader finds when it walks the window's accessibility tree:
// which object reports the focus, an entry box's list and field, and how an
// edit of a box is told.
#include <QAccessible>
#include <QMetaEnum>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/recording_accessibility.h"
#include "support/session_fixture.h"

namespace kadrimo {
namespace {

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

class FocusTreeTest : public testing::SessionFixture<testing::RecordingAccessibility> {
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

}  // namespace
}  // namespace kadrimo
