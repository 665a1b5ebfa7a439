#pragma once

#include <QColor>
#include <QPalette>

#include "window/look/control_row.h"

namespace kadrimo {

// The contrast ratio of two colours as WCAG 2 defines it, from their relative
// luminance: 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The colour a table entry stands for: a fixed 0x00BBGGRR value, or a system
// colour taken from the palette.
QColor ResolveColour(ColourRef ref, const QPalette& system);

struct ControlColours {
  QColor background;
  QColor foreground;
};

// The two colours of a control under the system's palette. Where the table
// fixes one and the system gives the other, the system side stays if the pair
// contrasts at least 4.5:1, or at least as much as it does on the light
// default palette; else it is drawn in black or white, whichever contrasts
// more with the fixed colour. So the light default palette, and any face
// lighter than its own beside the table's red, keeps the table's look.
ControlColours ReadableColours(const ControlRow& row, const QPalette& system);

// The palette roles a control of each kind paints its background and its
// text with.
struct ColourRoles {
  QPalette::ColorRole background;
  QPalette::ColorRole foreground;
};
ColourRoles PaintedRoles(ControlKind kind);

// The light default palette the table is drawn for.
QPalette LightDefaultPalette();

}  // namespace kadrimo
