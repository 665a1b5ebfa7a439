#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kadrimo {

// What the board shows beside the transcript when a line is spoken.
struct BoardReading {
  std::u16string score_heading;        // Label21: 当前分数 or 最终分数
  std::u16string score;                // Label22
  std::array<std::u16string, 4> code;  // Label6 to Label9, blank until shown
};

// Said when a new round empties the transcript.
inline constexpr std::u16string_view kSpokenNewRound = u"新一轮开始";

// What a listener hears for a line that the rules add to the transcript: the
// line, made easy to follow by ear and never shorter. A guess is spelt digit
// by digit with a pause before each count and ends with the score it leaves;
// the win and the give-up end with the code, spelt out; the 0`9 of the range
// refusal reads "0 to 9". Other lines are said as written.
std::u16string SpokenLine(std::u16string_view line, const BoardReading& board);

}  // namespace kadrimo
