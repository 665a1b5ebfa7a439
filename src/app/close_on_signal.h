#pragma once

#include <QObject>

class QWidget;

namespace kadrimo {

// Treats SIGTERM (a session ending, `kill`, a compositor's or a service
// manager's stop) as a request to close the window, so the program ends the
// way closing it ends it, with status 0. The signal is caught from the start
// of main (CatchTermination), and ends the program at once until the event
// loop runs; from the loop's first pass on, this acts on it on the GUI
// thread.
class CloseOnSignal : public QObject {
 public:
  explicit CloseOnSignal(QWidget& window);

 private:
  void CloseWindow();

  QWidget& window_;
};

}  // namespace kadrimo
