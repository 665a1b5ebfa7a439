#include <QAccessible>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/texts.h"
#include "session_fixture.h"
#include "window/controls/caption_label.h"
#include "window/controls/entry_box.h"
#include "window/look/control_table.h"
#include "window/look/pixel_geometry.h"
#include "window/look/song_face.h"
#include "window/qt_text.h"
#include "window/widget_board.h"

namespace kadrimo {
namespace {

class Form1Test : public testing::SessionFixture<> {
 protected:
  QWidget* Control(const ControlRow& row) { return Form().findChild<QWidget*>(row.name); }
};

TEST(PixelGeometryTest, EdgesGoToTheNearestPixelSoSeamsStayOnePixel) {
  EXPECT_EQ(TwipsToPixels(0, 360, 5652, 5292), QRect(0, 24, 377, 353));
  EXPECT_EQ(TwipsToPixels(6120, 1320, 975, 612), QRect(408, 88, 65, 41));
  const QRect left = TwipsToPixels(5880, 3120, 1092, 612);  // Label1(0)
  const QRect right = TwipsToPixels(6960, 3120, 732, 612);  // Label2(1)
  EXPECT_EQ(left.right() + 1 - right.left(), 1);
  EXPECT_EQ(PointsToPixels(13.5), 18);
  EXPECT_EQ(PointsToPixels(72), 96);
  EXPECT_EQ(PointsToPixels(9), 12);
}

TEST_F(Form1Test, TheWindowHasItsTitleSizeAndAllThirtyFourControlsByName) {
  EXPECT_EQ(Form().windowTitle(), "Kadrimo（益智游戏）");
  EXPECT_EQ(Form().size(), QSize(1032, 380));
  EXPECT_EQ(ControlTable().size(), 33u);
  for (const ControlRow& row : ControlTable()) {
    QWidget* control = Control(row);
    ASSERT_NE(control, nullptr) << row.name;
    EXPECT_EQ(control->geometry(), TwipsToPixels(row.left, row.top, row.width, row.height))
        << row.name;
    EXPECT_EQ(control->font().pixelSize(), PointsToPixels(row.points)) << row.name;
    EXPECT_EQ(control->font().bold(), row.bold) << row.name;
  }
  EXPECT_NE(Form().Timer1(), nullptr);
  std::vector<int> tabs;
  for (const ControlRow& row : ControlTable()) tabs.push_back(row.tab_index);
  std::ranges::sort(tabs);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(tabs[i], i);
}

// The names in the first column of the glossary's table, in its order.
std::vector<QString> GlossaryNames() {
  QFile file(KADRIMO_GLOSSARY);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  std::vector<QString> names;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    if (!line.startsWith("| `")) continue;
    names.push_back(line.section('`', 1, 1));
  }
  return names;
}

// No one should need the layout to read a test: each control of the window,
// the clock and the announcer included, has one row of the glossary, and
// each row names a control that exists.
TEST_F(Form1Test, TheGlossaryHasOneRowForEachControlOfTheWindow) {
  const std::vector<QString> rows = GlossaryNames();
  ASSERT_FALSE(rows.empty()) << "no table in " << KADRIMO_GLOSSARY;
  std::vector<QString> controls = {"Form1", "Timer1", "Announcer"};
  for (const ControlRow& row : ControlTable()) controls.push_back(QString::fromUtf8(row.name));
  for (const QString& name : controls) {
    EXPECT_EQ(std::ranges::count(rows, name), 1) << name.toStdString();
  }
  for (const QString& name : rows) {
    const bool exists = Form().objectName() == name || Form().findChild<QObject*>(name);
    EXPECT_TRUE(exists) << name.toStdString() << " is in the glossary but not in the window";
  }
}

TEST_F(Form1Test, TheWindowTakesItsIconOnceItsFirstFrameIsDrawn) {
  EXPECT_TRUE(Form().windowIcon().isNull());  // no event has been handled yet
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  QTRY_VERIFY_WITH_TIMEOUT(!Form().windowIcon().isNull(), 5000);
  EXPECT_EQ(Form().windowIcon().availableSizes().value(0), QSize(128, 128));
}

TEST_F(Form1Test, EarlierRowsOfTheTableLieAboveLaterOnes) {
  const QObjectList& siblings = Form().children();  // later in the list is drawn above
  auto depth = [&](const char* name) { return siblings.indexOf(Form().findChild<QWidget*>(name)); };
  const auto table = ControlTable();
  for (std::size_t i = 1; i < table.size(); ++i) {
    EXPECT_GT(depth(table[i - 1].name), depth(table[i].name))
        << table[i - 1].name << " above " << table[i].name;
  }
}

// Whatever fonts the system has, the captions are drawn in the face the
// program carries; only a real SimSun would come first, and the fonts
// environments of the tests have none.
TEST_F(Form1Test, EveryControlAsksForTheSongFaceAndGetsTheCarriedOne) {
  ASSERT_FALSE(CarriedSongFace().isEmpty()) << "the carried face did not register";
  EXPECT_EQ(QFont::substitutes("宋体").value(1), CarriedSongFace().toLower()) << "after SimSun";
  for (const ControlRow& row : ControlTable()) {
    const QFont font = Control(row)->font();
    EXPECT_EQ(font.family(), "宋体") << row.name;
    EXPECT_EQ(QFontInfo(font).family(), CarriedSongFace()) << row.name;
  }
}

TEST_F(Form1Test, LabelsPaintTheirOwnColoursOnAnOpaqueBackground) {
  struct Colours {
    const char* label;
    QColor back, text;
  };
  const QPalette system = QApplication::palette();
  const std::vector<Colours> cases = {{"Label22", Qt::black, Qt::red},
                                      {"Label21", Qt::black, Qt::white},
                                      {"Label16", Qt::red, Qt::yellow},
                                      {"Label11", QColor(0, 0, 192), Qt::yellow},
                                      {"Label14", Qt::white, Qt::black},
                                      {"Label12", system.color(QPalette::Button), Qt::red},
                                      {"Label19", Qt::yellow, system.color(QPalette::ButtonText)}};
  for (const auto& c : cases) {
    QLabel* label = Form().Label(c.label);
    EXPECT_TRUE(label->autoFillBackground()) << c.label;
    EXPECT_EQ(label->palette().color(QPalette::Window), c.back) << c.label;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), c.text) << c.label;
    EXPECT_TRUE(label->alignment() & Qt::AlignTop) << c.label;
  }
  EXPECT_TRUE(Form().Label("Label22")->alignment() & Qt::AlignRight);
  EXPECT_TRUE(Form().Label("Label21")->alignment() & Qt::AlignHCenter);
}

QStringList Numbers(int from, int to) {
  QStringList texts;
  for (int n = from; n <= to; ++n) texts << QString::number(n);
  return texts;
}

// A label and every caption that the rules can give it; its created caption
// is checked as well.
struct CaptionCase {
  const char* label;
  QStringList captions;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.label; }

class CaptionFitTest : public testing::SessionFixture<::testing::TestWithParam<CaptionCase>> {};

// Every caption must fit its label, and a number must stay on one line. The
// 72-point score block is shorter than its line: there only the part above
// the baseline has to fit, on one line.
TEST_P(CaptionFitTest, EveryCaptionFitsItsLabelAndNumbersNeverWrap) {
  QLabel* label = Form().Label(GetParam().label);
  ASSERT_NE(label, nullptr);
  QStringList captions = GetParam().captions;
  captions << label->text();
  const QFontMetrics metrics(label->font());
  const int one_line = static_cast<int>(std::ceil(QFontMetricsF(label->font()).height()));
  const bool line_taller_than_label = one_line > label->height();
  for (const QString& caption : captions) {
    label->setText(caption);
    const int needed = label->heightForWidth(label->width());
    if (line_taller_than_label) {
      EXPECT_LE(needed, one_line) << "[" << caption.toStdString() << "]";
      EXPECT_LE(metrics.ascent(), label->height());
    } else {
      EXPECT_LE(needed, label->height()) << "[" << caption.toStdString() << "]";
    }
    bool is_number = false;
    caption.toInt(&is_number);
    if (is_number) {
      EXPECT_LE(needed, one_line) << "wraps " << caption.toStdString();
    }
  }
}

std::vector<CaptionCase> CaptionCases() {
  return std::vector<CaptionCase>{{"Label1(0)", {"正确", "答案"}},
                                  {"Label2(1)", Numbers(0, 4) << " "
                                                              << "正"},
                                  {"Label3(0)", {"数字", "确"}},
                                  {"Label10", Numbers(0, 4) << " "
                                                            << "！"},
                                  {"Label1(1)", {"次数", " "}},
                                  {"Label11", Numbers(0, 999) << " "},  // up to 999 tries
                                  {"Label13", {" ", "正确答案"}},
                                  {"Label6", Numbers(0, 9) << " "},
                                  {"Label7", Numbers(0, 9) << " "},
                                  {"Label8", Numbers(0, 9) << " "},
                                  {"Label9", Numbers(0, 9) << " "},
                                  {"Label17", Numbers(0, 999) << "--"},  // up to 999 minutes
                                  {"Label19", Numbers(0, 59) << "--"},
                                  {"Label21", {"当前分数", "最终分数"}},
                                  {"Label22", Numbers(0, 101) << "---"},
                                  {"Label23", {}},
                                  {"Label20", {}},
                                  {"Label18", {}},
                                  {"Label16", {}},
                                  {"Label15", {}},
                                  {"Label14", {}},
                                  {"Label12", {}},
                                  {"Label5", {}},
                                  {"Label4", {}}};
}

INSTANTIATE_TEST_SUITE_P(CellsAndFixedLabels, CaptionFitTest, ::testing::ValuesIn(CaptionCases()),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                           std::string name = info.param.label;
                           std::replace(name.begin(), name.end(), '(', '_');
                           std::erase(name, ')');
                           return name;
                         });

TEST_F(Form1Test, TheRepeatWarningIsWiderThanItsLabelAndWrapsOntoASecondLine) {
  QLabel* label = Form().Label("Label12");
  EXPECT_GT(label->heightForWidth(label->width()), QFontMetrics(label->font()).height());
}

TEST(CaptionCasesTest, CoverEveryLabelOfTheWindow) {
  std::set<std::string> covered;
  for (const CaptionCase& c : CaptionCases()) covered.insert(c.label);
  for (const ControlRow& row : ControlTable()) {
    if (row.kind == ControlKind::kLabel) {
      EXPECT_TRUE(covered.contains(row.name)) << row.name;
    }
  }
}

// Every text the program shows, from its controls and from the rules.
QStringList ShownTexts(Form1& form) {
  QStringList shown;
  for (const CaptionCase& c : CaptionCases()) shown << c.captions << form.Label(c.label)->text();
  for (int i = 1; i <= 4; ++i) shown << form.Command(i)->text();
  using namespace texts;
  for (std::u16string_view text :
       {kBlank,        kCorrect,       kDigits,         kTries,         kNoClock,
        kNoScore,      kZero,          kCurrentScore,   kFinalScore,    kWinAnswer,
        kWinRight,     kWinSure,       kWinMark,        kRightAnswer,   kBlankMessage,
        kRangeMessage, kRepeatMessage, kRestartMessage, kRevealMessage, kGuessLead,
        kWinLead,      kWinTimes,      kWinScore,       kWinPoints}) {
    shown << ToQString(text);
  }
  return shown;
}

TEST_F(Form1Test, TheCarriedFaceHoldsEveryCharacterThatTheProgramShows) {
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
TEST_F(Form1Test, TypedCharactersBeyondTheCarriedFaceFallBackToTheSystemsFaces) {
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

// How each label breaks each of its captions into lines, and the height of a
// line: the created caption, every caption that is not a number, and the
// longest number.
QStringList CaptionLayouts(Form1& form) {
  QStringList layouts;
  for (const CaptionCase& c : CaptionCases()) {
    auto* label = static_cast<CaptionLabel*>(form.Label(c.label));
    QStringList captions = {label->text()};
    QString longest_number;
    for (const QString& caption : c.captions) {
      bool is_number = false;
      caption.toInt(&is_number);
      if (!is_number) captions << caption;
      if (is_number && caption.size() >= longest_number.size()) longest_number = caption;
    }
    if (!longest_number.isEmpty()) captions << longest_number;
    for (const QString& caption : captions) {
      label->setText(caption);
      QStringList lengths;
      for (const QString& line : label->Lines()) lengths << QString::number(line.size());
      layouts << QString("%1 [%2]: lines %3, line height %4")
                     .arg(c.label, caption, lengths.join(' '))
                     .arg(QFontMetricsF(label->font()).height(), 0, 'f', 2);
    }
  }
  return layouts;
}

// The same layout, line for line, whatever fonts the system has; the tests
// run this under several fonts environments against one expectation.
TEST_F(Form1Test, EveryLabelBreaksItsCaptionsIntoTheExpectedLines) {
  QFile file(KADRIMO_CAPTION_LAYOUT);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << KADRIMO_CAPTION_LAYOUT;
  const QStringList expected = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  const QStringList actual = CaptionLayouts(Form());
  if (const QByteArray out = qgetenv("KADRIMO_WRITE_CAPTION_LAYOUT"); !out.isEmpty()) {
    QFile write(QString::fromLocal8Bit(out));
    ASSERT_TRUE(write.open(QIODevice::WriteOnly | QIODevice::Text));
    write.write((actual.join('\n') + '\n').toUtf8());
  }
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]);
  }
}

TEST_F(Form1Test, ScreenReadersHearNamesForTheEntriesAndDescriptionsForTheValues) {
  // An entry box's field holds the focus, so the reader announces the field.
  const std::vector<std::pair<QWidget*, QString>> names = {
      {Form().Combo(1)->lineEdit(), "第一位数字"},
      {Form().Combo(2)->lineEdit(), "第二位数字"},
      {Form().Combo(3)->lineEdit(), "第三位数字"},
      {Form().Combo(4)->lineEdit(), "第四位数字"},
      {Form().Text1(), "提示信息显示区和打草稿区"}};
  for (const auto& [widget, name] : names) {
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(a11y, nullptr);
    EXPECT_EQ(a11y->text(QAccessible::Name), name);
  }
  for (Cell cell : {Cell::Label2_1, Cell::Label10, Cell::Label11, Cell::Label6, Cell::Label9,
                    Cell::Label17, Cell::Label19, Cell::Label22}) {
    QLabel* label = Form().Label(CellName(cell));
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(a11y, nullptr);
    EXPECT_FALSE(a11y->text(QAccessible::Description).isEmpty()) << CellName(cell);
    EXPECT_EQ(a11y->text(QAccessible::Name), label->text()) << "a label is named by its text";
  }
}

TEST_F(Form1Test, EntryBoxesAcceptAnyTextAndHoldTheTenDigitsInOrder) {
  for (int i = 1; i <= 4; ++i) {
    QComboBox* combo = Form().Combo(i);
    ASSERT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(combo->completer(), nullptr);
    EXPECT_EQ(combo->validator(), nullptr);
    QStringList items;
    for (int k = 0; k < combo->count(); ++k) items << combo->itemText(k);
    EXPECT_EQ(items, QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  }
  QLineEdit* field = Form().Combo(3)->lineEdit();
  const QString longest(EntryBox::kMaxLength, QChar('x'));
  field->setText(longest);
  EXPECT_EQ(Form().Combo(3)->currentText(), longest) << "any text up to the limit is kept";
  field->setText(longest + "yz");
  EXPECT_EQ(Form().Combo(3)->currentText(), longest) << "a longer text is cut at the limit";
}

}  // namespace
}  // namespace kadrimo
