#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <array>
#include <ostream>
#include <utility>
#include <vector>

#include "support/board_cells.h"
#include "support/scripted_random_source.h"
#include "window/game_session.h"

// Failure messages show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace kadrimo::testing {

// The real window, started as the program starts it, driven through its
// widgets. Its rounds draw `codes` in turn: by default 5 0 7 2 in the first
// round, 3 9 1 0 in the second, and so on.
template <class Base = ::testing::Test>
class SessionFixture : public Base {
 protected:
  explicit SessionFixture(std::vector<Digits> codes = {{5, 0, 7, 2}, {3, 9, 1, 0}})
      : random_(std::move(codes)), session_(random_) {
    session_.Start();
    session_.Window().activateWindow();
    (void)QTest::qWaitForWindowActive(&session_.Window());
  }

  Form1& Form() { return session_.Window(); }

  // Types into each entry box's own field, replacing what it held.
  void Type(const std::array<QString, 4>& entries) {
    for (int i = 0; i < 4; ++i) {
      QLineEdit* field = Form().Combo(i + 1)->lineEdit();
      field->selectAll();
      if (entries[i].isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
      } else {
        QTest::keyClicks(field, entries[i]);
      }
    }
  }

  void Click(int command) { QTest::mouseClick(Form().Command(command), Qt::LeftButton); }

  // Picks `digit` from entry box `number`'s list as a player does: opens
  // the list with a click on the box's arrow, moves onto the item and
  // clicks it.
  void PickWithTheMouse(int number, const QString& digit) {
    QComboBox* box = Form().Combo(number);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the list of Combo" << number << " did not open";
    const QPoint item = list->visualRect(box->model()->index(box->findText(digit), 0)).center();
    // Sent, not QTest::mouseMove, which on the windows platform moves the
    // system's cursor: that move arrives after the click, and the list takes
    // a release that soon after the press that opened it, with no move
    // away between, for the end of that press, and stays open.
    QMouseEvent move(QEvent::MouseMove, item, list->viewport()->mapToGlobal(item), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
  }

  // The same from the keyboard: Alt+Down opens the list, the digit's key
  // finds its item, Return picks it.
  void PickWithTheKeys(int number, const QString& digit) {
    QComboBox* box = Form().Combo(number);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the list of Combo" << number << " did not open";
    QTest::keyClicks(list, digit);
    QTest::keyClick(list, Qt::Key_Return);
  }

  void Guess(const std::array<QString, 4>& entries) {
    Type(entries);
    Click(1);
  }

  // One timer event, as the running clock delivers it each second.
  void Tick() {
    QTimer* timer = Form().Timer1();
    ASSERT_TRUE(timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
  }

  QString Caption(const char* label) { return Form().Label(label)->text(); }
  // What CellsDiffer says of the labels on the screen.
  std::string CellsDiffer(const CellTexts& expected) {
    return testing::CellsDiffer(
        [this](Cell cell) { return Form().Label(CellName(cell))->text().toStdU16String(); },
        expected);
  }
  QString Transcript() { return Form().Text1()->toPlainText(); }

  ScriptedRandomSource random_;
  GameSession session_;
};

}  // namespace kadrimo::testing
