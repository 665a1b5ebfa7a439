#include "first_frame_exit.h"

#include <unistd.h>

#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdlib>

namespace kadrimo::bench {

FirstFrameExit::FirstFrameExit(QObject* parent)
    : QObject(parent), at_paint_event_(qgetenv("KADRIMO_PROBE_EXIT") == "paint") {
  alarm(20);  // a window that never draws ends the probe by SIGALRM
}

bool FirstFrameExit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Paint || seen_) return false;
  const auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !widget->isWindow()) return false;
  seen_ = true;
  if (at_paint_event_) std::_Exit(0);
  // The whole repaint, the controls and the flush included, runs before the
  // event loop takes this call.
  QMetaObject::invokeMethod(
      this, [] { std::_Exit(0); }, Qt::QueuedConnection);
  return false;
}

}  // namespace kadrimo::bench
