/*
 * Decodes the game's icon from the program's resources; a failed read gives an empty icon.
 */
#include "window/look/game_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace kadrimo {

QIcon GameIcon() {
  QImageReader reader(":/kadrimo/kadrimo-128.png", "png");
  reader.setAutoDetectImageFormat(false);
  return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace kadrimo
