// How the labels lay out their captions: each fits its label, and each
// breaks into the same lines whatever fonts the system has.
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "caption_cases.h"
#include "support/session_fixture.h"
#include "window/controls/caption_label.h"
#include "window/look/control_table.h"

namespace kadrimo {
namespace {

using testing::CaptionCase;
using testing::CaptionCases;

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

INSTANTIATE_TEST_SUITE_P(CellsAndFixedLabels, CaptionFitTest, ::testing::ValuesIn(CaptionCases()),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                           std::string name = info.param.label;
                           std::replace(name.begin(), name.end(), '(', '_');
                           std::erase(name, ')');
                           return name;
                         });

TEST(CaptionCasesTest, CoverEveryLabelOfTheWindow) {
  std::set<std::string> covered;
  for (const CaptionCase& c : CaptionCases()) covered.insert(c.label);
  for (const ControlRow& row : ControlTable()) {
    if (row.kind == ControlKind::kLabel) {
      EXPECT_TRUE(covered.contains(row.name)) << row.name;
    }
  }
}

class CaptionLinesTest : public testing::SessionFixture<> {};

TEST_F(CaptionLinesTest, TheRepeatWarningIsWiderThanItsLabelAndWrapsOntoASecondLine) {
  QLabel* label = Form().Label("Label12");
  EXPECT_GT(label->heightForWidth(label->width()), QFontMetrics(label->font()).height());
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

// The same layout, line for line, whatever fonts the system has: this runs
// under every fonts environment against one expectation.
TEST_F(CaptionLinesTest, EveryLabelBreaksItsCaptionsIntoTheExpectedLines) {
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

}  // namespace
}  // namespace kadrimo
