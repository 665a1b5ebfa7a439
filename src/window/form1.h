#pragma once

#include <QWidget>
#include <string_view>

#include "window/look/control_row.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kadrimo {

class Announcer;

// The game's one window: builds its controls from the control table and
// hands them out by name. It binds no events; the session does.
class Form1 : public QWidget {
 public:
  explicit Form1(QWidget* parent = nullptr);

  QLabel* Label(std::string_view name) const;  // "Label1(0)", "Label22", …
  QComboBox* Combo(int number) const;          // 1 to 4
  QPushButton* Command(int number) const;      // 1 to 4
  QPlainTextEdit* Text1() const;
  QTimer* Timer1() const;
  Announcer* Announcements() const;  // what screen readers say of the game

 protected:
  // Draws the controls again in the new system colours when the palette
  // changes while the program runs.
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ApplyBackground();
  QWidget* CreateControl(const ControlRow& row);
  QWidget* CreateLabel(const ControlRow& row);
  QWidget* CreateEntryBox(const ControlRow& row);
  QWidget* CreateTextBox(const ControlRow& row);
  QWidget* CreateButton(const ControlRow& row);
  void ChainTabOrder();

  Announcer* announcer_ = nullptr;
  bool icon_queued_ = false;
};

}  // namespace kadrimo
