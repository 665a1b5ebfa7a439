#pragma once

#include <optional>
#include <string>
#include <string_view>

struct xcb_connection_t;  // libxcb's

namespace kadrimo {

// A connection to the X display $DISPLAY for a look before the toolkit
// starts (on X11 systems; elsewhere it never connects), made at the first
// look and held until Close() or destruction:
// an X server whose last client leaves resets, and may refuse the
// toolkit's own connection while it does, so the holder closes it only
// once the toolkit is connected.
class DisplayConnection {
 public:
  DisplayConnection() = default;
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;
  ~DisplayConnection() { Close(); }

  // The 8-bit STRING property `property` of the window that owns the
  // selection `selection`, whole (at most 4 KiB). None where the display
  // cannot be reached, either name has no atom there (the look creates no
  // atom), nobody owns the selection, or the property is missing, of
  // another type or longer. Changes nothing on the display.
  std::optional<std::string> SelectionOwnerProperty(std::string_view selection,
                                                    std::string_view property);

  void Close();

 private:
  xcb_connection_t* Connected();

  xcb_connection_t* connection_ = nullptr;
};

}  // namespace kadrimo
