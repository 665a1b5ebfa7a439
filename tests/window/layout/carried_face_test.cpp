// The Song face the program carries: every control is drawn in it, it holds
// every character the program shows, and what it lacks falls back to the
// system's faces.
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <string_view>

#include "caption_cases.h"
#include "rules/texts.h"
#include "support/session_fixture.h"
#include "window/look/control_table.h"
#include "window/look/song_face.h"
#include "window/qt_text.h"

namespace kadrimo {
namespace {

class CarriedFaceTest : public testing::SessionFixture<> {};

// Whatever fonts the system has, the captions are drawn in the face the
// program carries; only a real SimSun would come first, and the fonts
// environments of the tests have none.
TEST_F(CarriedFaceTest, EveryControlAsksForTheSongFaceAndGetsTheCarriedOne) {
  ASSERT_FALSE(CarriedSongFace().isEmpty()) << "the carried face did not register";
  EXPECT_EQ(QFont::substitutes("宋体").value(1), CarriedSongFace().toLower()) << "after SimSun";
  for (const ControlRow& row : ControlTable()) {
    const QFont font = Form().findChild<QWidget*>(row.name)->font();
    EXPECT_EQ(font.family(), "宋体") << row.name;
    EXPECT_EQ(QFontInfo(font).family(), CarriedSongFace()) << row.name;
  }
}

// Every text the program shows, from its controls and from the rules.
QStringList ShownTexts(Form1& form) {
  QStringList shown;
  for (const testing::CaptionCase& c : testing::CaptionCases()) {
    shown << c.captions << form.Label(c.label)->text();
  }
  for (int i = 1; i <= 4; ++i) shown << form.Command(i)->text();
  using namespace texts;
  for (std::u16string_view text :
       {kBlank,        kCorrect,       kDigits,         kTries,         kNoClock,
        kNoScore,      kZero,          kCurrentScore,   kFinalScore,    kWinAnswer,
        kWinRight,     kWinSure,       kWinMark,        kRightAnswer,   kBlankMessage,
        kRangeMessage, kRepeatMessage, kRestartMessage, kRevealMessage, kGuessLead,
        kWinLead,      kWinTimes,      kWinScore,       kPoints}) {
    shown << ToQString(text);
  }
  return shown;
}

TEST_F(CarriedFaceTest, HoldsEveryCharacterThatTheProgramShows) {
  const QRawFont carried = QRawFont::fromFont(QFont(CarriedSongFace()));
  ASSERT_EQ(carried.familyName(), CarriedSongFace());
  QString missing;
  for (const QString& text : ShownTexts(Form())) {
    for (char32_t c : text.toUcs4()) {
      if (!carried.supportsCharacter(c) && !missing.contains(QString::fromUcs4(&c, 1))) {
        missing += QString::fromUcs4(&c, 1);
      }
    }
  }
  EXPECT_EQ(missing, "") << "characters left to fallback faces";
}

// A character the game never shows, typed by the player, is drawn in one of
// the system's Chinese faces where it has one.
TEST_F(CarriedFaceTest, TypedCharactersBeyondItFallBackToTheSystemsFaces) {
  QTextLayout layout(QString::fromUtf8("猫"), Form().Text1()->font());
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  ASSERT_EQ(runs.size(), 1);
  const QRawFont face = runs[0].rawFont();
  EXPECT_NE(face.familyName(), CarriedSongFace());
  QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  chinese.removeAll(CarriedSongFace());
  if (!chinese.isEmpty()) {
    EXPECT_TRUE(face.supportsCharacter(U'猫'))
        << face.familyName().toStdString() << " of " << chinese.join(", ").toStdString();
  }
}

}  // namespace
}  // namespace kadrimo
