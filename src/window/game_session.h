#pragma once

#include "platform/random_source.h"
#include "rules/game.h"
#include "window/form1.h"
#include "window/widget_board.h"

namespace kadrimo {

// The window wired to the rules: the four buttons and the timer each run one
// operation; nothing else is bound.
class GameSession {
 public:
  explicit GameSession(RandomSource& random);

  // The window's load: starts the first round, then shows the window.
  void Start();

  Form1& Window() { return form_; }

 private:
  void BindEvents();

  Form1 form_;
  WidgetBoard board_;
  Game game_;
};

}  // namespace kadrimo
