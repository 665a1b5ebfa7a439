#include "window/look/readable_colours.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "window/form1.h"
#include "window/look/control_table.h"

namespace kadrimo {
namespace {

struct NamedPalette {
  const char* name;
  QColor window, window_text, button, button_text, base, text;
};

// The light default is Qt's own; the dark one is what Qt's GTK theme gives
// for Adwaita:dark.
const NamedPalette kLightDefault = {"light default", "#efefef", "#000000", "#efefef",
                                    "#000000",       "#ffffff", "#000000"};
const NamedPalette kAdwaitaDark = {"Adwaita dark", "#323232", "#f0f0f0", "#323232",
                                   "#f0f0f0",      "#242424", "#f0f0f0"};

// The controls that mix a fixed colour with a system one, face by face: the
// reminder (the table's red on the system's button face) and the clock's
// labels (the system's button text on the table's yellow).
struct FaceCase {
  NamedPalette palette;
  const char* reminder;  // Label12, "background text"
  const char* clock;     // each of Label15, Label17 to Label20
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.palette.name; }

// Windows' button face is #f0f0f0, Wine's #f5f5f5 and KDE Breeze's #fcfcfc
// (its window #eff0f1); the high-contrast pair are the Windows schemes. Red
// keeps a face at least as light as the default's (3.5:1 there, 4.0:1 on
// white) and a black one (5.3:1); a darker one gets black. A button text that
// reads under 4.5:1 on yellow gets black; Breeze's dark grey stays.
const std::vector<FaceCase> kFaces = {
    {kLightDefault, "#efefef #ff0000", "#ffff00 #000000"},
    {{"Windows", "#f0f0f0", "#000000", "#f0f0f0", "#000000", "#ffffff", "#000000"},
     "#f0f0f0 #ff0000",
     "#ffff00 #000000"},
    {{"Wine", "#f5f5f5", "#000000", "#f5f5f5", "#000000", "#ffffff", "#000000"},
     "#f5f5f5 #ff0000",
     "#ffff00 #000000"},
    {{"Breeze", "#eff0f1", "#232629", "#fcfcfc", "#232629", "#ffffff", "#232629"},
     "#fcfcfc #ff0000",
     "#ffff00 #232629"},
    {{"a shade darker than the default", "#eeeeee", "#000000", "#eeeeee", "#000000", "#ffffff",
      "#000000"},
     "#000000 #ff0000",
     "#ffff00 #000000"},
    {kAdwaitaDark, "#000000 #ff0000", "#ffff00 #000000"},
    {{"high-contrast white on black", "#000000", "#ffffff", "#000000", "#ffffff", "#000000",
      "#ffffff"},
     "#000000 #ff0000",
     "#ffff00 #000000"},
    {{"high-contrast black on white", "#ffffff", "#000000", "#ffffff", "#000000", "#ffffff",
      "#000000"},
     "#ffffff #ff0000",
     "#ffff00 #000000"},
};

// Starts from the application's current palette, so roles not set here keep whatever that holds.
// Setting a role without naming a group sets it for active, inactive and disabled widgets alike.
QPalette ToPalette(const NamedPalette& p) {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, p.window);
  palette.setColor(QPalette::WindowText, p.window_text);
  palette.setColor(QPalette::Button, p.button);
  palette.setColor(QPalette::ButtonText, p.button_text);
  palette.setColor(QPalette::Base, p.base);
  palette.setColor(QPalette::Text, p.text);
  return palette;
}

// The top bit marks a reference to be looked up in the palette; without it the value is a fixed
// colour. So 0x80000001 counts as a system colour and 0x000000ff as a fixed one.
bool IsSystem(ColourRef ref) { return (ref & 0x80000000u) != 0; }

// Gives the #rrggbb form, in lower case and without alpha, so comparisons use the visible colour
// and failures print it legibly.
std::string Name(const QColor& colour) { return colour.name().toStdString(); }

const ControlRow& Row(std::string_view name) {
  return *std::ranges::find(ControlTable(), name,
                            [](const ControlRow& row) { return std::string_view(row.name); });
}

// What a control paints with, in the roles the window sets for its kind.
ControlColours Painted(const Form1& form, const ControlRow& row) {
  const QPalette& p = form.findChild<QWidget*>(row.name)->palette();
  const ColourRoles roles = PaintedRoles(row.kind);
  return {p.color(roles.background), p.color(roles.foreground)};
}

// "background text", as the control paints them.
std::string Shown(const Form1& form, std::string_view name) {
  const ControlColours colours = Painted(form, Row(name));
  return Name(colours.background) + " " + Name(colours.foreground);
}

class ReadableColoursTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so no test hands its palette on to the next; saved_ is
  // taken before the test body can change anything.
  ~ReadableColoursTest() override { QApplication::setPalette(saved_); }
  const QPalette saved_ = QApplication::palette();
};

TEST(ContrastRatioTest, FollowsTheWcagFormula) {
  // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: white on black gives
  // 1.05 / 0.05 = 21, in either argument order. Red has luminance 0.2126, so against white it
  // gives 1.05 / 0.2626, about 4.0.
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::red, Qt::red), 1.0);
  EXPECT_NEAR(ContrastRatio(Qt::red, Qt::white), 4.0, 0.005);
  EXPECT_NEAR(ContrastRatio(Qt::yellow, Qt::black), 19.56, 0.005);
  EXPECT_NEAR(ContrastRatio(QColor("#767676"), Qt::white), 4.54, 0.005);  // the usual 4.5 grey
}

class FaceTest : public ReadableColoursTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceTest, KeepsTheTablesColourWhereItReadsAsWellAsOnTheDefaultFace) {
  const FaceCase& c = GetParam();
  QApplication::setPalette(ToPalette(c.palette));
  const Form1 form;
  EXPECT_EQ(Shown(form, "Label12"), c.reminder);
  for (const char* clock : {"Label15", "Label17", "Label18", "Label19", "Label20"}) {
    EXPECT_EQ(Shown(form, clock), c.clock) << clock;
  }
}

// Controls whose colours are both fixed or both the system's are left alone
// on every face: their look is the table's or the theme's own.
TEST_P(FaceTest, ControlsThatMixNoColoursKeepThemExactly) {
  QApplication::setPalette(ToPalette(GetParam().palette));
  const Form1 form;
  for (const ControlRow& row : ControlTable()) {
    if (IsSystem(row.background) != IsSystem(row.foreground)) continue;
    const auto [back, text] = Painted(form, row);
    EXPECT_EQ(Name(back), Name(ResolveColour(row.background, QApplication::palette()))) << row.name;
    EXPECT_EQ(Name(text), Name(ResolveColour(row.foreground, QApplication::palette()))) << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTest, ::testing::ValuesIn(kFaces), [](const auto& info) {
  std::string name = info.param.palette.name;
  std::ranges::replace_if(
      name, [](unsigned char ch) { return std::isalnum(ch) == 0; }, '_');
  return name;
});

TEST_F(ReadableColoursTest, OnTheLightDefaultPaletteEveryColourIsTheTables) {
  QApplication::setPalette(ToPalette(kLightDefault));
  const Form1 form;
  EXPECT_EQ(Name(form.palette().color(QPalette::Window)), "#efefef");
  for (const ControlRow& row : ControlTable()) {
    const auto [back, text] = Painted(form, row);
    EXPECT_EQ(Name(back), Name(ResolveColour(row.background, LightDefaultPalette()))) << row.name;
    EXPECT_EQ(Name(text), Name(ResolveColour(row.foreground, LightDefaultPalette()))) << row.name;
  }
}

TEST_F(ReadableColoursTest, APaletteChangeWhileRunningRecoloursTheWindowAndBack) {
  QApplication::setPalette(ToPalette(kLightDefault));
  Form1 form;
  form.show();
  const std::vector<std::pair<const char*, std::string>> light = {{"Label19", "#ffff00 #000000"},
                                                                  {"Label12", "#efefef #ff0000"},
                                                                  {"Label4", "#efefef #000000"},
                                                                  {"Command1", "#efefef #000000"},
                                                                  {"Label22", "#000000 #ff0000"}};
  const std::vector<std::pair<const char*, std::string>> dark = {{"Label19", "#ffff00 #000000"},
                                                                 {"Label12", "#000000 #ff0000"},
                                                                 {"Label4", "#323232 #f0f0f0"},
                                                                 {"Command1", "#323232 #f0f0f0"},
                                                                 {"Label22", "#000000 #ff0000"}};
  for (const auto& [name, expected] : light) EXPECT_EQ(Shown(form, name), expected) << name;
  QApplication::setPalette(ToPalette(kAdwaitaDark));
  EXPECT_EQ(Name(form.palette().color(QPalette::Window)), "#323232");
  for (const auto& [name, expected] : dark) {
    EXPECT_EQ(Shown(form, name), expected) << "dark " << name;
  }
  QApplication::setPalette(ToPalette(kLightDefault));
  for (const auto& [name, expected] : light) {
    EXPECT_EQ(Shown(form, name), expected) << "back " << name;
  }
}

}  // namespace
}  // namespace kadrimo
