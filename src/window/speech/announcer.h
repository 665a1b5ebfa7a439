#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace kadrimo {

// Says the game's answers through the screen reader without taking the focus
// and without showing anything. The widget has no size; screen readers see it
// as a notification whose name is the message, and each message hides it and
// shows it again, which is what makes them read it out.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* window);

  // The message is composed once the running operation has returned to the
  // event loop, so it can read what the operation wrote after the call.
  // Messages queued by one operation are joined, in order, into one. Those
  // queued before the window is first shown are dropped: then the screen
  // reader reads the window itself.
  void Queue(std::function<QString()> compose);

 private:
  void SayQueued();

  std::vector<std::function<QString()>> queued_;
};

}  // namespace kadrimo
