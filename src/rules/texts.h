#pragma once

#include <string_view>

// Every text the rules write, exactly as the player sees it.
namespace kadrimo::texts {

inline constexpr std::u16string_view kBlank = u" ";  // a cell or entry that shows nothing
inline constexpr std::u16string_view kLineEnd = u"\r\n";

inline constexpr std::u16string_view kCorrect = u"正确";
inline constexpr std::u16string_view kDigits = u"数字";
inline constexpr std::u16string_view kTries = u"次数";
inline constexpr std::u16string_view kNoClock = u"--";
inline constexpr std::u16string_view kNoScore = u"---";
inline constexpr std::u16string_view kZero = u"0";
inline constexpr std::u16string_view kCurrentScore = u"当前分数";
inline constexpr std::u16string_view kFinalScore = u"最终分数";

// The win face of the result row spells 答案正确！ over four cells.
inline constexpr std::u16string_view kWinAnswer = u"答案";
inline constexpr std::u16string_view kWinRight = u"正";
inline constexpr std::u16string_view kWinSure = u"确";
inline constexpr std::u16string_view kWinMark = u"\uFF01";
inline constexpr std::u16string_view kRightAnswer = u"正确答案";

inline constexpr std::u16string_view kBlankMessage = u"请勿空白";
// Kept on purpose: a grave accent between 0 and 9, the line as players have
// always read it, so that a transcript they kept or a note quoting it
// matches the game's line character for character; the spoken text says 到
// (pinned by OutcomeTest's OutOfRangeWithAGraveAccentAndAnIdeographicFullStop).
inline constexpr std::u16string_view kRangeMessage = u"请在每个框内输入0`9的整数。";
// Also the caption of Label12, the reminder beside the title.
inline constexpr std::u16string_view kRepeatMessage = u"数字不可重复";
inline constexpr std::u16string_view kRestartMessage =
    u"请点击\u201C重新开始\u201D按钮进行初始化\uFF01";
inline constexpr std::u16string_view kRevealMessage =
    u"您由于看答案\uFF0C本轮分数0分,游戏结束\uFF01";

// Pieces of the guess line: 键入<g1g2g3g4>正确<p>数字<q>次数<n>
inline constexpr std::u16string_view kGuessLead = u"键入";
// Pieces of the win line: 正确!一共猜了<n>次 最终分数<score>分
inline constexpr std::u16string_view kWinLead = u"正确!一共猜了";
inline constexpr std::u16string_view kWinTimes = u"次";
inline constexpr std::u16string_view kWinScore = u" 最终分数";
// The unit after a score: it ends the win line and a guess's spoken line.
inline constexpr std::u16string_view kPoints = u"分";

}  // namespace kadrimo::texts
