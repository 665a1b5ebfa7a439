/*
 * Turns an event into its transcript line, with one overload per event type, so the argument's
 * type alone picks the wording. Fixed messages are copied from texts, while lines with numbers are
 * assembled by Joined. Nothing here touches the round, so a line shows only what its event
 * carries.
 */
#include "rules/round_event.h"

#include <initializer_list>
#include <string_view>

#include "platform/conversions.h"
#include "rules/texts.h"

namespace kadrimo {
namespace {

// The pieces are views; a temporary string passed by a caller lives until its full expression
// ends, after the copy is made.
std::u16string Joined(std::initializer_list<std::u16string_view> pieces) {
  std::u16string line;
  for (std::u16string_view piece : pieces) line += piece;
  return line;
}

}  // namespace

std::u16string TranscriptLine(const Refused& event) {
  switch (event.why) {
    case Refusal::kBlank:
      return std::u16string(texts::kBlankMessage);
    case Refusal::kRange:
      return std::u16string(texts::kRangeMessage);
    case Refusal::kRepeat:
      return std::u16string(texts::kRepeatMessage);
    case Refusal::kRoundOver:
      return std::u16string(texts::kRestartMessage);
  }
  return {};
}

// 键入<g1g2g3g4>正确<p>数字<q>次数<n>
std::u16string TranscriptLine(const GuessScored& event) {
  const Digits& g = event.guess;
  // Guess 1234 against code 1356 on try 2 gives 键入1234正确1数字2次数2: the 1 in place also counts as
  // shared.
  return Joined({texts::kGuessLead, IntToText(g[0]), IntToText(g[1]), IntToText(g[2]),
                 IntToText(g[3]), texts::kCorrect, IntToText(event.correct), texts::kDigits,
                 IntToText(event.shared), texts::kTries, IntToText(event.tries)});
}

// 正确!一共猜了<n>次 最终分数<score>分
std::u16string TranscriptLine(const Won& event) {
  return Joined({texts::kWinLead, IntToText(event.tries), texts::kWinTimes, texts::kWinScore,
                 IntToText(event.score), texts::kPoints});
}

std::u16string TranscriptLine(const GaveUp&) { return std::u16string(texts::kRevealMessage); }

}  // namespace kadrimo
