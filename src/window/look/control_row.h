#pragma once

#include <cstdint>

namespace kadrimo {

enum class ControlKind { kLabel, kEntryBox, kTextBox, kButton };
enum class Align { kLeft, kRight, kCentre };

// Colours as 0x00BBGGRR. Values with the top bit set name a system colour,
// taken from the application palette when the window is built.
using ColourRef = std::uint32_t;
inline constexpr ColourRef kButtonFace = 0x8000000F;
inline constexpr ColourRef kButtonText = 0x80000012;
inline constexpr ColourRef kWindowBack = 0x80000005;
inline constexpr ColourRef kWindowText = 0x80000008;

// One visible control as it is created. Places and sizes in twips (15 to the
// pixel at 96 dpi), font sizes in points.
struct ControlRow {
  const char* name;  // object name, e.g. "Label1(0)"
  ControlKind kind;
  int left, top, width, height;
  int tab_index;  // 0 to 32, each once
  double points;
  bool bold;
  ColourRef background;
  ColourRef foreground;
  Align align;
  const char16_t* text;         // created caption or text
  const char16_t* description;  // for screen readers; entry boxes and Text1 get it as their name
};

}  // namespace kadrimo
