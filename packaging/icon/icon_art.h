#pragma once

#include <QImage>

namespace kadrimo {

// The game's icon drawn natively at size x size pixels (size >= 16), as
// ARGB32_Premultiplied. Only paths are painted, so no font and no running
// QGuiApplication are needed, and the same size always gives the same pixels.
QImage DrawIcon(int size);

}  // namespace kadrimo
