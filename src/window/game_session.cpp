/*
 * Wires the window's signals to the game's operations. The constructor builds form_, then board_
 * over it, then game_ over the board, in the header's member order, so BindEvents finds each
 * widget and operation ready.
 */
#include "window/game_session.h"

#include <QPushButton>
#include <QTimer>

namespace kadrimo {

GameSession::GameSession(RandomSource& random) : board_(form_), game_(board_, random) {
  BindEvents();
}

void GameSession::Start() {
  game_.LoadGame();
  form_.show();
}

void GameSession::BindEvents() {
  // With form_ as the context object, Qt drops these connections when the window is destroyed.
  QObject::connect(form_.Command(1), &QPushButton::clicked, &form_,
                   [this] { game_.SubmitGuess(); });
  QObject::connect(form_.Command(2), &QPushButton::clicked, &form_,
                   [this] { game_.ClearEntries(); });
  QObject::connect(form_.Command(3), &QPushButton::clicked, &form_, [this] { game_.StartRound(); });
  QObject::connect(form_.Command(4), &QPushButton::clicked, &form_,
                   [this] { game_.RevealAnswer(); });
  QObject::connect(form_.Timer1(), &QTimer::timeout, &form_, [this] { game_.ClockTick(); });
}

}  // namespace kadrimo
