#pragma once

#include <QIcon>

namespace kadrimo {

// The game's icon, drawn at build time and carried in the program's
// resources. Read as PNG only: Qt would otherwise load every image format
// plugin it has (and their libraries) to ask each whether it reads the file.
QIcon GameIcon();

}  // namespace kadrimo
