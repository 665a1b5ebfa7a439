#pragma once

#include <span>

#include "window/look/control_row.h"

namespace kadrimo {

inline constexpr char16_t kWindowTitle[] = u"Kadrimo（益智游戏）";
inline constexpr int kClientWidth = 1032;  // pixels: 15480 × 5700 twips
inline constexpr int kClientHeight = 380;
inline constexpr const char* kFaceName = "宋体";
inline constexpr int kTimerInterval = 1000;  // ms

// The 33 visible controls in stacking order: each row lies above the rows
// after it. GLOSSARY.md beside this file says what each shows and who writes it.
std::span<const ControlRow> ControlTable();

}  // namespace kadrimo
