#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace kadrimo {

// Treats SIGTERM (a session ending, `kill`, a compositor's or a service
// manager's stop) as a request to close the window, so the program ends the
// way closing it ends it, with status 0. The signal handler only writes a
// byte to a pipe; the window is closed on the GUI thread.
class CloseOnSignal : public QObject {
 public:
  // One per program: the handler writes to this object's pipe.
  explicit CloseOnSignal(QWidget& window);
  ~CloseOnSignal() override;

 private:
  void CloseWindow();

  QWidget& window_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kadrimo
