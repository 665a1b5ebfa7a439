#pragma once

#include <QFont>

namespace kadrimo {

// The boxes the player types into draw their font without OpenType shaping
// where the script needs none (digits, Latin, Chinese): the same glyphs, at
// about half the cost of shaping a long text again on every change.
inline QFont Unshaped(QFont font) {
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return font;
}

inline bool IsUnshaped(const QFont& font) { return font.styleStrategy() & QFont::PreferNoShaping; }

}  // namespace kadrimo
