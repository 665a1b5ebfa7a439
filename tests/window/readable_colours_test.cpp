#include "window/look/readable_colours.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <algorithm>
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
// for Adwaita:dark; the high-contrast pair are the Windows schemes.
const std::vector<NamedPalette> kPalettes = {
    {"light default", "#efefef", "#000000", "#efefef", "#000000", "#ffffff", "#000000"},
    {"Adwaita dark", "#323232", "#f0f0f0", "#323232", "#f0f0f0", "#242424", "#f0f0f0"},
    {"high-contrast black", "#000000", "#ffffff", "#000000", "#ffffff", "#000000", "#ffffff"},
    {"high-contrast white", "#ffffff", "#000000", "#ffffff", "#000000", "#ffffff", "#000000"},
};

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

bool IsSystem(ColourRef ref) { return (ref & 0x80000000u) != 0; }

// What a control paints with, in the roles the window sets for its kind.
ControlColours Painted(const Form1& form, const ControlRow& row) {
  const QPalette& p = form.findChild<QWidget*>(row.name)->palette();
  const ColourRoles roles = PaintedRoles(row.kind);
  return {p.color(roles.background), p.color(roles.foreground)};
}

std::string Name(const QColor& colour) { return colour.name().toStdString(); }

class ReadableColoursTest : public ::testing::Test {
 protected:
  ~ReadableColoursTest() override { QApplication::setPalette(saved_); }
  const QPalette saved_ = QApplication::palette();
};

TEST(ContrastRatioTest, FollowsTheWcagFormula) {
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::red, Qt::red), 1.0);
  EXPECT_NEAR(ContrastRatio(Qt::red, Qt::white), 4.0, 0.005);
  EXPECT_NEAR(ContrastRatio(Qt::yellow, Qt::black), 19.56, 0.005);
  EXPECT_NEAR(ContrastRatio(QColor("#767676"), Qt::white), 4.54, 0.005);  // the usual 4.5 grey
}

// Each control whose table entry mixes a fixed colour with a system one must
// read at 4.5:1 on every palette, and where the system side had to change it
// is black or white. Only the light default keeps the table's red on its
// button face (3.5:1); on white, where red reaches 4.0:1, it gets black.
TEST_F(ReadableColoursTest, EveryMixedControlReadsAtFourAndAHalfToOneOnEveryPalette) {
  for (const NamedPalette& named : kPalettes) {
    QApplication::setPalette(ToPalette(named));
    const Form1 form;
    for (const ControlRow& row : ControlTable()) {
      if (IsSystem(row.background) == IsSystem(row.foreground)) continue;
      const auto [back, text] = Painted(form, row);
      const double ratio = ContrastRatio(back, text);
      const bool table_look = &named == &kPalettes[0];
      EXPECT_GE(ratio, table_look ? ContrastRatio(Qt::red, QColor("#efefef")) : 4.5)
          << named.name << ": " << row.name << " " << Name(text) << " on " << Name(back);
      const QColor system = IsSystem(row.background) ? back : text;
      const QColor given = ResolveColour(IsSystem(row.background) ? row.background : row.foreground,
                                         QApplication::palette());
      EXPECT_TRUE(system == given || system == Qt::black || system == Qt::white)
          << named.name << ": " << row.name << " drew " << Name(system);
    }
  }
}

// Controls whose colours are both fixed or both the system's are left alone
// on every palette: their look is the table's or the theme's own.
TEST_F(ReadableColoursTest, ControlsThatMixNoColoursKeepThemExactly) {
  for (const NamedPalette& named : kPalettes) {
    QApplication::setPalette(ToPalette(named));
    const Form1 form;
    for (const ControlRow& row : ControlTable()) {
      if (IsSystem(row.background) != IsSystem(row.foreground)) continue;
      const auto [back, text] = Painted(form, row);
      EXPECT_EQ(Name(back), Name(ResolveColour(row.background, QApplication::palette())))
          << named.name << ": " << row.name;
      EXPECT_EQ(Name(text), Name(ResolveColour(row.foreground, QApplication::palette())))
          << named.name << ": " << row.name;
    }
  }
}

TEST_F(ReadableColoursTest, OnTheLightDefaultPaletteEveryColourIsTheTables) {
  QApplication::setPalette(ToPalette(kPalettes[0]));
  const Form1 form;
  EXPECT_EQ(Name(form.palette().color(QPalette::Window)), "#efefef");
  for (const ControlRow& row : ControlTable()) {
    const auto [back, text] = Painted(form, row);
    EXPECT_EQ(Name(back), Name(ResolveColour(row.background, LightDefaultPalette()))) << row.name;
    EXPECT_EQ(Name(text), Name(ResolveColour(row.foreground, LightDefaultPalette()))) << row.name;
  }
}

TEST_F(ReadableColoursTest, APaletteChangeWhileRunningRecoloursTheWindowAndBack) {
  QApplication::setPalette(ToPalette(kPalettes[0]));
  Form1 form;
  form.show();
  auto colours = [&](std::string_view name) {
    const ControlRow& row = *std::ranges::find(
        ControlTable(), name, [](const ControlRow& r) { return std::string_view(r.name); });
    const ControlColours painted = Painted(form, row);
    return Name(painted.background) + " " + Name(painted.foreground);
  };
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
  for (const auto& [name, expected] : light) EXPECT_EQ(colours(name), expected) << name;
  QApplication::setPalette(ToPalette(kPalettes[1]));
  EXPECT_EQ(Name(form.palette().color(QPalette::Window)), "#323232");
  for (const auto& [name, expected] : dark) EXPECT_EQ(colours(name), expected) << "dark " << name;
  QApplication::setPalette(ToPalette(kPalettes[0]));
  for (const auto& [name, expected] : light) EXPECT_EQ(colours(name), expected) << "back " << name;
}

}  // namespace
}  // namespace kadrimo
