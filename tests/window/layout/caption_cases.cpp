/*
 * Supplies the captions that the layout tests set on the labels one after another. Numbers()
 * writes out the numeric ranges, and CaptionCases() joins them with the blank, dashed and worded
 * captions into one row per label. A label whose caption stays as created has an empty list, since
 * the tests add the label's own text themselves.
 */
#include "caption_cases.h"

namespace kadrimo::testing {
namespace {

// Both ends are included, so 0 to 4 gives five texts; a start above the end gives none.
QStringList Numbers(int from, int to) {
  QStringList texts;
  for (int n = from; n <= to; ++n) texts << QString::number(n);
  return texts;
}

}  // namespace

// The order of the rows matters: the line layout test writes its results in this order and
// compares them with the expected file by position.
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

}  // namespace kadrimo::testing
