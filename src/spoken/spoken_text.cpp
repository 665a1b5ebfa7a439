/*
 * Builds the spoken sentence for a round event. SpokenText dispatches on the type the variant
 * holds to one of the Spoken overloads. Refusals, wins and give-ups start from TranscriptLine, so
 * a change to that wording is heard too, while the new round and the guess are worded apart from
 * it.
 */
#include "spoken/spoken_text.h"

#include "platform/conversions.h"
#include "rules/texts.h"

namespace kadrimo {
namespace {

constexpr std::u16string_view kPause = u"\uFF0C";  // full-width comma
constexpr std::u16string_view kTo = u"到";

// "0579" is read as a number; "0 5 7 9" as four digits.
std::u16string Spelt(const Digits& digits) {
  std::u16string spelt;
  for (std::int16_t digit : digits) {
    // The space goes before each digit but the first, so none trails into what follows.
    if (!spelt.empty()) spelt += u' ';
    spelt += IntToText(digit);
  }
  return spelt;
}

// The range refusal's 0`9 means "0 to 9".
std::u16string ByEar(std::u16string_view line) {
  std::u16string spoken;
  for (char16_t c : line) {
    if (c == u'`') {
      spoken += kTo;
    } else {
      spoken += c;
    }
  }
  return spoken;
}

// The pause leads, so counts can be chained straight after the guess.
std::u16string Count(std::u16string_view word, std::int16_t value) {
  std::u16string spoken(kPause);
  return spoken.append(word).append(IntToText(value));
}

std::u16string Spoken(const RoundStarted&) { return std::u16string(kSpokenNewRound); }

std::u16string Spoken(const Refused& event) { return ByEar(TranscriptLine(event)); }

// Guess 0579 with counts 1, 2, 3 and score 90 gives 键入0 5 7 9，正确1，数字2，次数3，当前分数90分.
std::u16string Spoken(const GuessScored& event) {
  std::u16string spoken(texts::kGuessLead);
  spoken.append(Spelt(event.guess))
      .append(Count(texts::kCorrect, event.correct))
      .append(Count(texts::kDigits, event.shared))
      .append(Count(texts::kTries, event.tries))
      .append(Count(texts::kCurrentScore, event.score));
  return spoken.append(texts::kPoints);
}

std::u16string Spoken(const Won& event) {
  std::u16string spoken = TranscriptLine(event);
  return spoken.append(kPause).append(texts::kRightAnswer).append(Spelt(event.code));
}

// The line ends with ！, so the code follows without a pause.
std::u16string Spoken(const GaveUp& event) {
  std::u16string spoken = TranscriptLine(event);
  return spoken.append(texts::kRightAnswer).append(Spelt(event.code));
}

}  // namespace

std::u16string SpokenText(const RoundEvent& event) {
  // The lambda is instantiated for every alternative, so an event type without a matching overload
  // fails to compile.
  return std::visit([](const auto& e) { return Spoken(e); }, event);
}

}  // namespace kadrimo
