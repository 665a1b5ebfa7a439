/*
 * Checks the icon files in the directory KADRIMO_ICON_DIR names, not the code that draws them. The
 * PNGs are probed by pixel for clear corners, a gold body and enough of each ink. The .ico and
 * .icns are parsed byte by byte, and each embedded image is decoded to compare its size with the
 * expected one. The tests share only constants and helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr char kIconDir[] = KADRIMO_ICON_DIR;
constexpr std::array kIcoSizes = {16, 24, 32, 48, 64, 128, 256};

QByteArray ReadIconFile(const QString& name) {
  QFile file(QString(kIconDir) + "/" + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage LoadPng(int size) { return QImage(QString("%1/kadrimo-%2.png").arg(kIconDir).arg(size)); }

// Where char is signed, a byte of 0x80 or more would sign-extend into the high bits without the
// casts.
std::uint32_t Le16(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t Le32(const QByteArray& bytes, qsizetype at) {
  return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

std::uint32_t Be32(const QByteArray& bytes, qsizetype at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The ranges span the cone's shading from its light to its dark side. The rim's own red, 194,
// falls short of 200, and a pixel blended with the clear outside fails on alpha, so a probe must
// hit the body.
bool IsGold(QColor c) {
  return c.alpha() == 255 && c.red() >= 200 && c.green() >= 130 && c.green() <= 215 &&
         c.blue() <= 80;
}

void ExpectCornersClear(const QImage& image) {
  const int last = image.width() - 1;
  for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
    EXPECT_EQ(image.pixelColor(x, y).alpha(), 0) << "corner " << x << "," << y;
  }
}

// Two points per size that the lettering leaves bare: one near the middle of
// the base and one a little below the apex.
struct GoldProbe {
  int size;
  QPoint near_base;
  QPoint below_apex;
};

void PrintTo(const GoldProbe& probe, std::ostream* out) { *out << probe.size << " px"; }

class IconSizeTest : public testing::TestWithParam<GoldProbe> {};

TEST_P(IconSizeTest, SquareWithClearCornersAndGoldCone) {
  const GoldProbe probe = GetParam();
  const QImage image = LoadPng(probe.size);
  ASSERT_EQ(image.size(), QSize(probe.size, probe.size));
  EXPECT_TRUE(image.hasAlphaChannel());
  ExpectCornersClear(image);
  EXPECT_TRUE(IsGold(image.pixelColor(probe.near_base))) << "near the base";
  EXPECT_TRUE(IsGold(image.pixelColor(probe.below_apex))) << "below the apex";
}

INSTANTIATE_TEST_SUITE_P(
    Hicolor, IconSizeTest,
    testing::Values(GoldProbe{16, {9, 13}, {8, 3}}, GoldProbe{24, {12, 21}, {12, 5}},
                    GoldProbe{32, {16, 28}, {16, 6}}, GoldProbe{48, {24, 44}, {24, 12}},
                    GoldProbe{64, {32, 59}, {32, 16}}, GoldProbe{128, {64, 119}, {64, 32}},
                    GoldProbe{256, {128, 238}, {128, 64}}),
    [](const testing::TestParamInfo<GoldProbe>& info) {
      // GoogleTest allows only letters, digits and underscores here, so the "16 px" form of
      // PrintTo would not do.
      return "Size" + std::to_string(info.param.size);
    });

bool IsWhite(QColor c) {
  return c.alpha() == 255 && c.red() >= 240 && c.green() >= 240 && c.blue() >= 240;
}
// The three colour tests compare channels instead of exact values, so edge pixels mixed with the
// background can still count. The cone's gold fails them all: its red exceeds its green and its
// blue stays below 100.
bool IsGreen(QColor c) { return c.green() >= c.red() + 60 && c.green() >= c.blue() + 40; }
bool IsPink(QColor c) { return c.red() >= 200 && c.blue() >= 100 && c.green() + 80 <= c.red(); }
bool IsBlue(QColor c) { return c.blue() >= c.red() + 80 && c.blue() >= c.green() + 30; }

struct InkCount {
  const char* name;
  bool (*matches)(QColor);
  int at_least;  // pixels
};

// The minimums show that each ink is present, not that it lies in the right place.
TEST(IconLetteringTest, LargeIconCarriesWhiteLettersAndColouredDigits) {
  const QImage image = LoadPng(128);
  ASSERT_FALSE(image.isNull());
  const std::vector<InkCount> inks = {
      {"white", IsWhite, 150}, {"green", IsGreen, 15}, {"pink", IsPink, 15}, {"blue", IsBlue, 15}};
  for (const InkCount& ink : inks) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += ink.matches(image.pixelColor(x, y));
    }
    EXPECT_GE(count, ink.at_least) << ink.name;
  }
}

TEST(IconFileTest, IcoHoldsAllSizesAsPng) {
  const QByteArray ico = ReadIconFile("kadrimo.ico");
  ASSERT_GE(ico.size(), 6);
  EXPECT_EQ(Le16(ico, 0), 0u);
  EXPECT_EQ(Le16(ico, 2), 1u);
  ASSERT_EQ(Le16(ico, 4), kIcoSizes.size());
  ASSERT_GE(ico.size(), 6 + 16 * qsizetype(kIcoSizes.size()));
  for (size_t i = 0; i < kIcoSizes.size(); ++i) {
    const qsizetype entry = 6 + 16 * qsizetype(i);
    const int side = kIcoSizes[i];
    // A side of 256 does not fit in a byte and is stored as 0, which side % 256 yields; 128 stays
    // 128.
    EXPECT_EQ(static_cast<std::uint8_t>(ico[entry]), side % 256) << side;
    EXPECT_EQ(static_cast<std::uint8_t>(ico[entry + 1]), side % 256) << side;
    EXPECT_EQ(Le16(ico, entry + 6), 32u) << side;
    const std::uint32_t length = Le32(ico, entry + 8);
    const std::uint32_t offset = Le32(ico, entry + 12);
    // Widening before the addition keeps a huge offset plus length from wrapping where qsizetype
    // has 64 bits.
    ASSERT_LE(qsizetype(offset) + qsizetype(length), ico.size()) << side;
    const QImage image = QImage::fromData(ico.mid(offset, length), "PNG");
    EXPECT_EQ(image.size(), QSize(side, side));
  }
}

TEST(IconFileTest, IcnsHoldsPngElementForEachType) {
  const QByteArray icns = ReadIconFile("kadrimo.icns");
  ASSERT_GE(icns.size(), 8);
  EXPECT_EQ(icns.left(4), QByteArray("icns"));
  ASSERT_EQ(Be32(icns, 4), std::uint32_t(icns.size()));
  const std::map<QByteArray, int> expected = {
      {"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256}};
  std::set<QByteArray> seen;
  for (qsizetype at = 8; at < icns.size();) {
    ASSERT_LE(at + 8, icns.size());
    const QByteArray type = icns.mid(at, 4);
    const std::uint32_t length = Be32(icns, at + 4);
    // A length under 8 would make length - 8 wrap round below, and a length of 0 would keep the
    // loop on this element forever.
    ASSERT_GE(length, 8u);
    ASSERT_LE(at + qsizetype(length), icns.size());
    // Stops here on an unknown type, for which expected.at() would throw.
    ASSERT_TRUE(expected.contains(type)) << type.constData();
    const QImage image = QImage::fromData(icns.mid(at + 8, length - 8), "PNG");
    EXPECT_EQ(image.size(), QSize(expected.at(type), expected.at(type))) << type.constData();
    seen.insert(type);
    at += length;
  }
  // Every type seen is an expected one, so equal counts mean none is missing; the set keeps a
  // repeated type from making up for a gap.
  EXPECT_EQ(seen.size(), expected.size());
}

}  // namespace
