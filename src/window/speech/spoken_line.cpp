/*
 * Rewrites a finished transcript line for the ear, choosing the treatment by the line's opening
 * words or, for the give-up, by the whole line. Guess lines are respelt from their own characters,
 * while the score and the code come from the board, which must therefore already show the state
 * after the line.
 */
#include "window/speech/spoken_line.h"

#include "rules/texts.h"

namespace kadrimo {
namespace {

constexpr std::u16string_view kPause = u"\uFF0C";  // full-width comma
constexpr std::u16string_view kTo = u"到";
constexpr std::size_t kGuessDigits = 4;

// "0579" is read as a number; "0 5 7 9" as four digits.
template <class Digits>
std::u16string Spelt(const Digits& digits) {
  std::u16string spelt;
  for (const auto& digit : digits) {
    if (!spelt.empty()) spelt += u' ';
    spelt += digit;
  }
  return spelt;
}

// The line must hold at least four characters after the lead, or the second substr throws.
std::u16string SpokenGuess(std::u16string_view line, const BoardReading& board) {
  const std::u16string_view rest = line.substr(texts::kGuessLead.size());
  std::u16string spoken(texts::kGuessLead);
  spoken += Spelt(rest.substr(0, kGuessDigits));
  const std::u16string_view counts = rest.substr(kGuessDigits);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    for (std::u16string_view word : {texts::kCorrect, texts::kDigits, texts::kTries}) {
      // Tested at each position, so the pause lands just before a count's word; the characters
      // themselves are all copied.
      if (counts.substr(i).starts_with(word)) spoken += kPause;
    }
    spoken += counts[i];
  }
  spoken.append(kPause).append(board.score_heading).append(board.score);
  spoken += texts::kWinPoints;
  return spoken;
}

std::u16string WithCode(std::u16string_view line, std::u16string_view pause,
                        const BoardReading& board) {
  std::u16string spoken(line);
  spoken.append(pause).append(texts::kRightAnswer).append(Spelt(board.code));
  return spoken;
}

}  // namespace

std::u16string SpokenLine(std::u16string_view line, const BoardReading& board) {
  if (line.starts_with(texts::kGuessLead)) return SpokenGuess(line, board);
  if (line.starts_with(texts::kWinLead)) return WithCode(line, kPause, board);
  if (line == texts::kRevealMessage) return WithCode(line, u"", board);  // ends with ！
  std::u16string spoken;
  for (char16_t c : line) {
    // The backtick stands between the two ends of a range.
    if (c == u'`') {
      spoken += kTo;
    } else {
      spoken += c;
    }
  }
  return spoken;
}

}  // namespace kadrimo
