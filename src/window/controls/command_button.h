#pragma once

#include <QPushButton>

namespace kadrimo {

// A push button that Enter (Return or the keypad's Enter) presses while it
// has the focus, as Space does. It is never the window's default button:
// Enter pressed elsewhere presses no button.
class CommandButton : public QPushButton {
 public:
  explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kadrimo
