#include "window/look/song_face.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>

#include "window/look/control_table.h"

namespace kadrimo {
namespace {

// The subset holds every character of the captions and texts; what the player
// types beyond them falls back per character to the faces after it.
QString RegisterCarriedFace() {
  const QResource resource(":/kadrimo/fonts/kadrimo-sungtil.ttf");
  const int id = QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
  return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

QStringList Substitutes() {
  QStringList faces = {"SimSun"};
  if (!CarriedSongFace().isEmpty()) faces << CarriedSongFace();
  // SungtiL is the face the subset is cut from; the Noto face is a last
  // resort whose wider digits and taller lines crowd some labels.
  faces << "AR PL SungtiL GB"
        << "AR PL UMing CN"
        << "Noto Serif CJK SC";
  return faces;
}

}  // namespace

QString CarriedSongFace() {
  static const QString family = RegisterCarriedFace();
  return family;
}

void RegisterSongFaceSubstitutes() {
  const QStringList substitutes = Substitutes();
  const QString face = QString::fromUtf8(kFaceName);
  // Qt keeps the names in lower case.
  if (QFont::substitutes(face).join('\n') != substitutes.join('\n').toLower()) {
    QFont::removeSubstitutions(face);
    QFont::insertSubstitutions(face, substitutes);
  }
}

QFont SongFont(int pixel_size, bool bold) {
  QFont font(QString::fromUtf8(kFaceName));
  font.setPixelSize(pixel_size);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  // Hinting that rounds each advance to whole pixels widens a 12-pixel glyph
  // by one pixel and breaks the captions onto more lines than their labels
  // hold; vertical hinting keeps the face's own advances on every desktop.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  // The window's texts are Chinese, digits and Latin, which the face draws
  // the same without OpenType shaping; Qt still shapes a script that needs it.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

}  // namespace kadrimo
