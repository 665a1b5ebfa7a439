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
#include <cstdint>
#include <ostream>

#include "platform/random_source.h"
#include "support/board_cells.h"
#include "window/game_session.h"

// Failure messages show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace kadrimo::testing {

// The real window, started as the program starts it, driven through its
// widgets. The generator runs on a frozen clock.
template <class Base = ::testing::Test>
class SessionFixture : public Base {
 protected:
  SessionFixture() : random_([] { return std::uint64_t{42}; }), session_(random_) {
    session_.Start();
    session_.Window().activateWindow();
    (void)QTest::qWaitForWindowActive(&session_.Window());
  }

  Form1& Form() { return session_.Window(); }

  void SetCode(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    kadrimo::SetCode(session_.Rules().State(), {a, b, c, d});
  }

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

  RandomSource random_;
  GameSession session_;
};

}  // namespace kadrimo::testing
