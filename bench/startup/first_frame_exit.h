#pragma once

#include <QObject>

class QEvent;

namespace kadrimo::bench {

// Ends the process with status 0 once a top-level window has drawn its first
// frame: after the window and all its controls are painted and flushed to
// the display. With KADRIMO_PROBE_EXIT=paint it ends at the window's first
// paint event instead, before any control is drawn. A probe that has drawn
// nothing after 20 s is killed by SIGALRM.
class FirstFrameExit : public QObject {
 public:
  explicit FirstFrameExit(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool at_paint_event_;
  bool seen_ = false;
};

}  // namespace kadrimo::bench
