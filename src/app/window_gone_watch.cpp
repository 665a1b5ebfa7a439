#include "app/window_gone_watch.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstdint>
#include <cstring>

namespace kadrimo {
namespace {

// A DestroyNotify event as the X11 protocol encodes it on the wire (and as
// xcb hands it over): code 17, then the window the notice goes to and the
// window destroyed. Kept here so the build needs no xcb headers.
constexpr std::uint8_t kDestroyNotify = 17;
constexpr std::uint8_t kSentEventBit = 0x80;
constexpr std::size_t kDestroyedWindowOffset = 8;

bool IsDestroyOf(const void* message, WId window) {
  const auto* bytes = static_cast<const std::uint8_t*>(message);
  if ((bytes[0] & ~kSentEventBit) != kDestroyNotify) return false;
  std::uint32_t destroyed = 0;
  std::memcpy(&destroyed, bytes + kDestroyedWindowOffset, sizeof destroyed);
  return destroyed == window;
}

}  // namespace

WindowGoneWatch::WindowGoneWatch(const QWidget& window) : window_(window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowGoneWatch::~WindowGoneWatch() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowGoneWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  const WId window = window_.internalWinId();
  if (type != "xcb_generic_event_t" || window == 0 || !IsDestroyOf(message, window)) return false;
  QCoreApplication::exit(0);
  return true;
}

}  // namespace kadrimo
