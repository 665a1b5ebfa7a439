#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
