// Prints where each control of the window lies, in pixels of the window's
// client area, for the scripts that click and crop the real window:
//   NAME LEFT TOP WIDTH HEIGHT CENTRE_X CENTRE_Y
// one control a line, in the control table's order, then the whole client
// area as "Form1".
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "window/look/control_table.h"
#include "window/look/pixel_geometry.h"

namespace {

void PrintRow(const char* name, const QRect& r) {
  std::printf("%s %d %d %d %d %d %d\n", name, r.x(), r.y(), r.width(), r.height(),
              r.x() + r.width() / 2, r.y() + r.height() / 2);
}

}  // namespace

int main() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // "\n" ends a line, as the scripts read it
#endif
  for (const kadrimo::ControlRow& row : kadrimo::ControlTable()) {
    PrintRow(row.name, kadrimo::TwipsToPixels(row.left, row.top, row.width, row.height));
  }
  PrintRow("Form1", QRect(0, 0, kadrimo::kClientWidth, kadrimo::kClientHeight));
  return 0;
}
