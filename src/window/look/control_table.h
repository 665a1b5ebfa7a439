#pragma once

#include <span>

#include "window/look/control_row.h"

namespace kadrimo {

inline constexpr char16_t kWindowTitle[] = u"Kadrimo（益智游戏）";
// Text1 refusing a paste it could not lay out: %1 the paste's characters,
// %2 the characters there is still room for.
inline constexpr char16_t kPasteRefusal[] =
    u"要粘贴的文本有 %1 个字符，程序剩下的内存只够再放约 %2 个字符，所以没有粘贴。";
inline constexpr int kClientWidth = 1032;  // pixels: 15480 × 5700 twips
inline constexpr int kClientHeight = 380;
inline constexpr const char* kFaceName = "宋体";
inline constexpr int kTimerInterval = 1000;  // ms

// The 33 visible controls in stacking order: each row lies above the rows
// after it. GLOSSARY.md beside this file says what each shows and who writes it.
std::span<const ControlRow> ControlTable();

}  // namespace kadrimo
