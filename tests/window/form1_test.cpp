/*
 * Checks the window as built, before a guess is played: geometry, fonts, stacking, colours, icon
 * and what screen readers are told. ControlTable() is the reference for the geometry, glossary and
 * stacking tests, and kPlaces is paired with it row by row, so both lists must keep the same
 * length and order. Controls are looked up by object name, which ties the table, the glossary file
 * and the live widgets together. A control added or renamed in the table therefore needs the
 * matching row in kPlaces and in the glossary.
 */
#include <QAccessible>
#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

#include "rules/board.h"
#include "support/session_fixture.h"
#include "window/look/control_table.h"

namespace kadrimo {
namespace {

class Form1Test : public testing::SessionFixture<> {};

// Where each control stands on the screen, in pixels of the client area at
// scale 1, and the pixel size of its font: the layout's twips divided by
// 15, each edge to the nearest pixel, and its points times 4/3.
struct Placed {
  const char* name;
  // Left, top, width and height. The width is the difference of two rounded edges: Label1(0) runs
  // from 5880 / 15 = 392 to 6972 / 15 = 464.8, taken as 465, so it is 73 wide.
  QRect pixels;
  int font_pixels;
};

// Rows stand in the order of ControlTable(), topmost control first. Rectangles may overlap: Text1
// starts at y 24 while Label14 reaches down to y 33, so the order decides which of them shows
// there.
const std::vector<Placed> kPlaces = {
    {"Text1", {0, 24, 377, 353}, 18},      {"Combo1", {408, 88, 65, 41}, 34},
    {"Combo4", {672, 88, 65, 41}, 34},     {"Combo3", {584, 88, 65, 41}, 34},
    {"Combo2", {496, 88, 65, 41}, 34},     {"Command4", {672, 152, 73, 33}, 18},
    {"Command3", {568, 152, 89, 33}, 18},  {"Command2", {488, 152, 65, 33}, 18},
    {"Command1", {408, 152, 65, 33}, 18},  {"Label23", {920, 280, 105, 89}, 96},
    {"Label22", {768, 280, 153, 89}, 96},  {"Label21", {768, 240, 257, 41}, 34},
    {"Label20", {968, 176, 57, 33}, 34},   {"Label19", {912, 176, 57, 33}, 30},
    {"Label18", {840, 176, 73, 33}, 30},   {"Label17", {768, 176, 73, 33}, 30},
    {"Label16", {768, 24, 257, 81}, 18},   {"Label15", {768, 136, 257, 41}, 32},
    {"Label14", {0, 0, 377, 33}, 18},      {"Label13", {400, 264, 89, 25}, 16},
    {"Label4", {400, 304, 353, 73}, 12},   {"Label12", {664, 24, 81, 49}, 24},
    {"Label11", {704, 208, 49, 41}, 32},   {"Label1(1)", {632, 208, 73, 41}, 32},
    {"Label10", {576, 208, 57, 41}, 32},   {"Label9", {704, 264, 41, 25}, 16},
    {"Label8", {632, 264, 57, 25}, 16},    {"Label7", {568, 264, 49, 25}, 16},
    {"Label6", {504, 264, 49, 25}, 16},    {"Label5", {400, 24, 249, 49}, 48},
    {"Label3(0)", {512, 208, 65, 41}, 32}, {"Label2(1)", {464, 208, 49, 41}, 32},
    {"Label1(0)", {392, 208, 73, 41}, 32},
};

TEST_F(Form1Test, TheWindowHasItsTitleSizeAndAllThirtyFourControlsByName) {
  EXPECT_EQ(Form().windowTitle(), "Kadrimo（益智游戏）");
  EXPECT_EQ(Form().size(), QSize(1032, 380));
  // A mismatch has to end the test here, because the loop indexes the table by positions in
  // kPlaces and the tab check reads tabs[0] to tabs[32].
  ASSERT_EQ(ControlTable().size(), kPlaces.size());
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    const Placed& place = kPlaces[i];
    const ControlRow& row = ControlTable()[i];
    EXPECT_STREQ(row.name, place.name) << "the table's row " << i;
    QWidget* control = Form().findChild<QWidget*>(place.name);
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(control->geometry(), place.pixels) << place.name;
    EXPECT_EQ(control->font().pixelSize(), place.font_pixels) << place.name;
    EXPECT_EQ(control->font().bold(), row.bold) << place.name;
  }
  EXPECT_NE(Form().Timer1(), nullptr);
  // Once sorted, the indexes must read 0 to 32, which leaves no room for a gap or a duplicate: two
  // controls at 5 would put a 5 at position 6.
  std::vector<int> tabs;
  for (const ControlRow& row : ControlTable()) tabs.push_back(row.tab_index);
  std::ranges::sort(tabs);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(tabs[i], i);
}

// The names in the first column of the glossary's table, in its order.
std::vector<QString> GlossaryNames() {
  QFile file(KADRIMO_GLOSSARY);
  // The caller asserts that the list is not empty, so a file that cannot be opened fails the test
  // there.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  std::vector<QString> names;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    // A table's header or dashed separator has no backtick in this place and is passed over.
    if (!line.startsWith("| `")) continue;
    // Section 0 is the text before the first backtick, so section 1 is the name: "| `Label1(0)` |"
    // gives Label1(0).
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
  // These three have no row in ControlTable() and are added by hand.
  std::vector<QString> controls = {"Form1", "Timer1", "Announcer"};
  for (const ControlRow& row : ControlTable()) controls.push_back(QString::fromUtf8(row.name));
  for (const QString& name : controls) {
    // A count of exactly 1 fails for a missing row as well as for a duplicate.
    EXPECT_EQ(std::ranges::count(rows, name), 1) << name.toStdString();
  }
  for (const QString& name : rows) {
    // findChild searches only below the form, so the form's own name is compared first. The search
    // is for QObject because Timer1 is a timer, not a widget.
    const bool exists = Form().objectName() == name || Form().findChild<QObject*>(name);
    EXPECT_TRUE(exists) << name.toStdString() << " is in the glossary but not in the window";
  }
}

TEST_F(Form1Test, TheWindowTakesItsIconOnceItsFirstFrameIsDrawn) {
  EXPECT_TRUE(Form().windowIcon().isNull());  // no event has been handled yet
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  // The macro keeps handling events and looks again until the icon is there or 5 seconds have
  // passed.
  QTRY_VERIFY_WITH_TIMEOUT(!Form().windowIcon().isNull(), 5000);
  // value(0) gives an invalid size for an empty list, so that case fails the comparison instead of
  // reading out of range.
  EXPECT_EQ(Form().windowIcon().availableSizes().value(0), QSize(128, 128));
}

TEST_F(Form1Test, EarlierRowsOfTheTableLieAboveLaterOnes) {
  const QObjectList& siblings = Form().children();  // later in the list is drawn above
  auto depth = [&](const char* name) { return siblings.indexOf(Form().findChild<QWidget*>(name)); };
  const auto table = ControlTable();
  for (std::size_t i = 1; i < table.size(); ++i) {
    // Comparing neighbours is enough to order the whole table, since "greater than" carries over
    // from pair to pair.
    EXPECT_GT(depth(table[i - 1].name), depth(table[i].name))
        << table[i - 1].name << " above " << table[i].name;
  }
}

TEST_F(Form1Test, LabelsPaintTheirOwnColoursOnAnOpaqueBackground) {
  struct Colours {
    const char* label;
    QColor back, text;
  };
  // Label12 and Label19 each take one colour from the system, so the expected value is read at run
  // time and not fixed here.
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
    // A child widget does not fill its background by default; without this flag the Window colour
    // would be set in the palette but not painted.
    EXPECT_TRUE(label->autoFillBackground()) << c.label;
    EXPECT_EQ(label->palette().color(QPalette::Window), c.back) << c.label;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), c.text) << c.label;
    EXPECT_TRUE(label->alignment() & Qt::AlignTop) << c.label;
  }
  EXPECT_TRUE(Form().Label("Label22")->alignment() & Qt::AlignRight);
  EXPECT_TRUE(Form().Label("Label21")->alignment() & Qt::AlignHCenter);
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
    // The description must come on top of the name and not replace it, so the reader still gets
    // the value shown.
    EXPECT_EQ(a11y->text(QAccessible::Name), label->text()) << "a label is named by its text";
  }
}

}  // namespace
}  // namespace kadrimo
