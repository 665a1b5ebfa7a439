#pragma once

#include <cstdint>

namespace kadrimo {

inline constexpr std::int16_t kTrue = -1;  // the value of a true flag
inline constexpr std::int16_t kFalse = 0;

// Everything a round remembers. A plain record: the operations of Game read
// and write it directly, and it checks nothing.
struct RoundState {
  std::int16_t Guess1 = 0;  // digits of the last guess read, 0 to 9 when accepted
  std::int16_t Guess2 = 0;
  std::int16_t Guess3 = 0;
  std::int16_t Guess4 = 0;
  std::int16_t TryCount = 0;  // 0 to 32767, stops at 32767
  std::int16_t Answer1 = 0;   // the code: four distinct digits, 0 to 9
  std::int16_t Answer2 = 0;
  std::int16_t Answer3 = 0;
  std::int16_t Answer4 = 0;
  std::int16_t CorrectCount = 0;  // right digit in the right place, 0 to 4
  std::int16_t DigitCount = 0;    // digits shared with the code, CorrectCount to 4
  std::int16_t Score = 0;         // 0 to 101; above 100 only before the first accepted guess
  std::int16_t Seconds = 0;       // 0 to 59 between ticks
  std::int16_t Minutes = 0;       // 0 to 32767, stops at 32767
  std::int16_t InPlay = 0;        // kTrue or kFalse

  bool operator==(const RoundState&) const = default;
};

}  // namespace kadrimo
