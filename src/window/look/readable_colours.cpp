#include "window/look/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace kadrimo {
namespace {

constexpr double kMinimumContrast = 4.5;

bool IsSystem(ColourRef ref) { return (ref & 0x80000000u) != 0; }

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
  return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
         0.0722 * Linear(colour.blueF());
}

// The least contrast a system colour must keep beside the table's fixed one:
// 4.5:1, or what the pair has on the light default palette where that is
// less (the table's red on its button face, 3.5:1). So a face at least as far
// from the fixed colour as the default's keeps the table's look.
double LeastContrast(ColourRef system_ref, const QColor& fixed) {
  const QColor light = ResolveColour(system_ref, LightDefaultPalette());
  return std::min(kMinimumContrast, ContrastRatio(light, fixed));
}

// The system colour if it contrasts enough with the fixed one, else black or
// white.
QColor Readable(const QColor& system, const QColor& fixed, double least) {
  if (ContrastRatio(system, fixed) >= least) return system;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return ContrastRatio(black, fixed) >= ContrastRatio(white, fixed) ? black : white;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // Taking the lighter colour first makes the argument order irrelevant. The 0.05 keeps the
  // divisor above zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ResolveColour(ColourRef ref, const QPalette& system) {
  switch (ref) {
    case kButtonFace:
      return system.color(QPalette::Button);
    case kButtonText:
      return system.color(QPalette::ButtonText);
    case kWindowBack:
      return system.color(QPalette::Base);
    case kWindowText:
      return system.color(QPalette::Text);
    default:
      return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
  }
}

ColourRoles PaintedRoles(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
      return {QPalette::Window, QPalette::WindowText};
    case ControlKind::kButton:
      return {QPalette::Button, QPalette::ButtonText};
    default:
      return {QPalette::Base, QPalette::Text};
  }
}

QPalette LightDefaultPalette() {
  // Only the four roles that ResolveColour reads are set here.
  QPalette light;
  light.setColor(QPalette::Button, QColor(0xEF, 0xEF, 0xEF));
  light.setColor(QPalette::ButtonText, Qt::black);
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
  return light;
}

ControlColours ReadableColours(const ControlRow& row, const QPalette& system) {
  ControlColours colours{ResolveColour(row.background, system),
                         ResolveColour(row.foreground, system)};
  if (IsSystem(row.background) == IsSystem(row.foreground)) return colours;
  const bool back_is_system = IsSystem(row.background);
  const ColourRef system_ref = back_is_system ? row.background : row.foreground;
  const QColor fixed = back_is_system ? colours.foreground : colours.background;
  QColor& system_side = back_is_system ? colours.background : colours.foreground;
  system_side = Readable(system_side, fixed, LeastContrast(system_ref, fixed));
  return colours;
}

}  // namespace kadrimo
