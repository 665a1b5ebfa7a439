#include "window/song_face.h"

#include <QStringList>

#include "window/control_table.h"

namespace kadrimo {

void RegisterSongFaceSubstitutes() {
  // The first two are the face under its Latin names; SungtiL has its metrics
  // (1.0 em line spacing, half-width digits); the Noto face is a last resort
  // whose wider digits and taller lines crowd some labels.
  static const QStringList kSubstitutes = {"SimSun", "NSimSun", "AR PL SungtiL GB",
                                           "AR PL UMing CN", "Noto Serif CJK SC"};
  const QString face = QString::fromUtf8(kFaceName);
  if (QFont::substitutes(face) != kSubstitutes) {
    QFont::removeSubstitutions(face);
    QFont::insertSubstitutions(face, kSubstitutes);
  }
}

QFont SongFont(int pixel_size, bool bold) {
  QFont font(QString::fromUtf8(kFaceName));
  font.setPixelSize(pixel_size);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace kadrimo
