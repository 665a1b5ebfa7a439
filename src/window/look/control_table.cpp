/*
 * Supplies the constant rows from which Form1 builds, colours and orders its controls. Form1
 * creates them from last to first, so a row's place decides what covers what: Text1, the first
 * row, starts at 360 twips and hides the lower edge of Label14, which reaches down to 492. The
 * names are the keys that Form1's findChild lookups use, so a row and its lookup must be renamed
 * together. Focus follows tab_index and not row order: the four buttons, then Combo2, Combo3,
 * Combo4, Combo1 and last Text1.
 */
#include "window/look/control_table.h"

#include <array>

#include "rules/texts.h"

namespace kadrimo {
namespace {

using K = ControlKind;
using A = Align;

// Fixed colours, with red in the lowest byte and blue in the third. Their top bit is clear, so
// ReadableColours keeps them as written under every palette and adjusts at most a system colour
// paired with them.
constexpr ColourRef kBlack = 0x00000000;
constexpr ColourRef kRed = 0x000000FF;
constexpr ColourRef kWhite = 0x00FFFFFF;
// Also a background under kButtonText, which the palette supplies. If that text were white, the
// contrast would be about 1.07:1, and ReadableColours would draw it in black instead.
constexpr ColourRef kYellow = 0x0000FFFF;
// Blue 0xC0, or 192, without red or green. Its rows all pair it with kYellow, so both sides are
// fixed and no palette changes them.
constexpr ColourRef kDarkBlue = 0x00C00000;

// Caption text that Form1 copies into Label16; nothing in the window computes with its figures, so
// a change to the scoring has to be written here too. A character new to the captions may be
// absent from the carried font subset and then falls back to another face.
constexpr char16_t kScoringText[] =
    u"技术分析区：总分100分，次数增加一次就扣1分，时间增加30秒就扣1分。最终的分数越高，代表您的实力"
    u"越强。";
// The second count takes in digits that are also in the right place, so it is never below the
// first: 2017 against 2019 shares 2, 0 and 1 in place, giving 3 and 3, while 9102 has all four
// digits but none in place, giving 0 and 4. The pieces join with nothing between them. Label4 has
// a fixed box of 353 by 73 pixels and 12-pixel type, so a longer text must still fit there.
constexpr char16_t kRulesText[] =
    u"玩法：猜一组四位数（数字不可重复）。正确个数p代表您输入的这个四位数与标准答案相比，有p个数字"
    u"的位置是正确"
    u"的。数字个数q代表您输入的四位数与标准答案中有q个数字在数值上是一致的，但位置可能不对。您需通"
    u"过屏幕左边的提"
    u"示信息，用尽量少的次数推出正确答案。例如标准答案是2019，您输入2017，则正确3，数字3；输入9102"
    u"，则正确0，数字4。";

// Captions that the rules also write, and the reminder that repeats the
// repeat refusal, come from the rules' own texts: null-terminated literals.
// clang-format off
constexpr std::array<ControlRow, 33> kControls = {{
  //name         kind          left   top   width height tab pt    bold   background   foreground   align       text                                   description
  {"Text1",     K::kTextBox,  0,     360,  5652, 5292,  22, 13.5, true,  kWindowBack, kWindowText, A::kLeft,   u"",                                   u"提示信息显示区和打草稿区"},
  {"Combo1",    K::kEntryBox, 6120,  1320, 975,  612,   15, 25.5, true,  kWindowBack, kWindowText, A::kLeft,   u"",                                   u"第一位数字"},
  {"Combo4",    K::kEntryBox, 10080, 1320, 975,  612,   14, 25.5, true,  kWindowBack, kWindowText, A::kLeft,   u"",                                   u"第四位数字"},
  {"Combo3",    K::kEntryBox, 8760,  1320, 975,  612,   13, 25.5, true,  kWindowBack, kWindowText, A::kLeft,   u"",                                   u"第三位数字"},
  {"Combo2",    K::kEntryBox, 7440,  1320, 975,  612,   12, 25.5, true,  kWindowBack, kWindowText, A::kLeft,   u"",                                   u"第二位数字"},
  {"Command4",  K::kButton,   10080, 2280, 1092, 495,   3,  13.5, true,  kButtonFace, kButtonText, A::kCentre, u"看答案",                             nullptr},
  {"Command3",  K::kButton,   8520,  2280, 1332, 495,   2,  13.5, true,  kButtonFace, kButtonText, A::kCentre, u"重新开始",                           nullptr},
  {"Command2",  K::kButton,   7320,  2280, 975,  495,   1,  13.5, true,  kButtonFace, kButtonText, A::kCentre, u"清空",                               nullptr},
  {"Command1",  K::kButton,   6120,  2280, 975,  495,   0,  13.5, true,  kButtonFace, kButtonText, A::kCentre, u"确定",                               nullptr},
  {"Label23",   K::kLabel,    13800, 4200, 1572, 1332,  32, 72,   true,  kBlack,      kRed,        A::kRight,  u"分",                                 nullptr},
  {"Label22",   K::kLabel,    11520, 4200, 2292, 1332,  31, 72,   true,  kBlack,      kRed,        A::kRight,  texts::kNoScore.data(),                u"分数"},
  {"Label21",   K::kLabel,    11520, 3600, 3852, 612,   30, 25.5, true,  kBlack,      kWhite,      A::kCentre, texts::kCurrentScore.data(),           nullptr},
  {"Label20",   K::kLabel,    14520, 2640, 852,  492,   29, 25.5, true,  kYellow,     kButtonText, A::kRight,  u"秒",                                 nullptr},
  {"Label19",   K::kLabel,    13680, 2640, 852,  492,   28, 22.5, true,  kYellow,     kButtonText, A::kRight,  texts::kNoClock.data(),                u"计时秒数"},
  {"Label18",   K::kLabel,    12600, 2640, 1092, 492,   27, 22.5, true,  kYellow,     kButtonText, A::kRight,  u"分钟",                               nullptr},
  {"Label17",   K::kLabel,    11520, 2640, 1092, 492,   26, 22.5, true,  kYellow,     kButtonText, A::kRight,  texts::kNoClock.data(),                u"计时分钟数"},
  {"Label16",   K::kLabel,    11520, 360,  3852, 1212,  25, 13.5, true,  kRed,        kYellow,     A::kLeft,   kScoringText,                          nullptr},
  {"Label15",   K::kLabel,    11520, 2040, 3852, 612,   24, 24,   true,  kYellow,     kButtonText, A::kCentre, u"·计时·",                             nullptr},
  {"Label14",   K::kLabel,    0,     0,    5652, 492,   23, 13.5, true,  kWhite,      kBlack,      A::kLeft,   u"提示信息显示区和打草稿区（可编辑）", nullptr},
  {"Label13",   K::kLabel,    6000,  3960, 1332, 372,   21, 12,   true,  kButtonFace, kButtonText, A::kLeft,   u"",                                   nullptr},
  {"Label4",    K::kLabel,    6000,  4560, 5292, 1092,  20, 9,    true,  kButtonFace, kButtonText, A::kLeft,   kRulesText,                            nullptr},
  {"Label12",   K::kLabel,    9960,  360,  1212, 732,   19, 18,   true,  kButtonFace, kRed,        A::kLeft,   texts::kRepeatMessage.data(),          nullptr},
  {"Label11",   K::kLabel,    10560, 3120, 732,  612,   18, 24,   true,  kDarkBlue,   kYellow,     A::kLeft,   u"",                                   u"猜的次数"},
  {"Label1(1)", K::kLabel,    9480,  3120, 1092, 612,   17, 24,   false, kDarkBlue,   kYellow,     A::kLeft,   texts::kTries.data(),                  nullptr},
  {"Label10",   K::kLabel,    8640,  3120, 852,  612,   16, 24,   true,  kDarkBlue,   kYellow,     A::kLeft,   u"",                                   u"数字相同的个数"},
  {"Label9",    K::kLabel,    10560, 3960, 612,  372,   11, 12,   true,  kButtonFace, kButtonText, A::kLeft,   u"",                                   u"答案第四位"},
  {"Label8",    K::kLabel,    9480,  3960, 852,  372,   10, 12,   true,  kButtonFace, kButtonText, A::kLeft,   u"",                                   u"答案第三位"},
  {"Label7",    K::kLabel,    8520,  3960, 732,  372,   9,  12,   true,  kButtonFace, kButtonText, A::kLeft,   u"",                                   u"答案第二位"},
  {"Label6",    K::kLabel,    7560,  3960, 732,  372,   8,  12,   true,  kButtonFace, kButtonText, A::kLeft,   u"",                                   u"答案第一位"},
  {"Label5",    K::kLabel,    6000,  360,  3732, 732,   7,  36,   true,  kButtonFace, kButtonText, A::kLeft,   u"Kadrimo",                            nullptr},
  {"Label3(0)", K::kLabel,    7680,  3120, 972,  612,   6,  24,   false, kDarkBlue,   kYellow,     A::kLeft,   texts::kDigits.data(),                 nullptr},
  {"Label2(1)", K::kLabel,    6960,  3120, 732,  612,   5,  24,   true,  kDarkBlue,   kYellow,     A::kLeft,   u"",                                   u"位置正确的个数"},
  {"Label1(0)", K::kLabel,    5880,  3120, 1092, 612,   4,  24,   false, kDarkBlue,   kYellow,     A::kLeft,   texts::kCorrect.data(),                nullptr},
}};
// clang-format on

}  // namespace

// The span views static storage, so row pointers such as those ChainTabOrder collects stay valid
// for the whole run. The table must not be empty: Form1 takes front() for its start-up font, which
// with Text1 first is 13.5 points, or 18 pixels, bold.
std::span<const ControlRow> ControlTable() { return kControls; }

}  // namespace kadrimo
