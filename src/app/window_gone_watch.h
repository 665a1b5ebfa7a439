#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace kadrimo {

// Ends the event loop with status 0 when another X11 client destroys the
// window (xdotool windowclose, XDestroyWindow): the program then ends as if
// the player had closed it. Does nothing on other platforms.
class WindowGoneWatch : public QAbstractNativeEventFilter {
 public:
  // Watches `window` from the moment it has a native window; lives as long
  // as the application object.
  explicit WindowGoneWatch(const QWidget& window);
  ~WindowGoneWatch() override;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  const QWidget& window_;
};

}  // namespace kadrimo
