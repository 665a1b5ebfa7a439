// Linked with the program's own main: the hook runs inside the QApplication
// constructor and watches every window from then on, so the program starts
// exactly as it does on its own and ends at its first frame.
#include <QCoreApplication>

#include "first_frame_exit.h"

namespace {

void WatchForFirstFrame() {
  QCoreApplication::instance()->installEventFilter(
      new kadrimo::bench::FirstFrameExit(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstFrame)
