#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace kadrimo {

// Says the game's answers through the screen reader without taking the focus
// and without showing anything. The widget has no size; screen readers see it
// as a notification whose one child, a label with no relation to any control,
// holds the message. Each message hides the notification and shows it again,
// which is what makes them read it out; Orca speaks the label's text after
// the role, puts it on the braille line and keeps it in its notification
// history. The notification itself has no name, or Orca would take the label
// for the notification's own caption and drop it.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* window);

  // Says `message` once the running operation has returned to the event
  // loop, after everything it wrote. Messages of one operation are joined,
  // in order, into one, since each showing would cut the one before short.
  // Those queued before the window is first shown are dropped: then the
  // screen reader reads the window itself.
  void Queue(const QString& message);

 private:
  void SayQueued();

  QStringList queued_;
  QLabel* text_;
};

}  // namespace kadrimo
