#pragma once

#include <string>
#include <string_view>

#include "rules/round_event.h"

namespace kadrimo {

// Said when a new round starts.
inline constexpr std::u16string_view kSpokenNewRound = u"新一轮开始";

// What a listener hears for an event of the round: its transcript line,
// made easy to follow by ear and never shorter. A guess is spelt digit by
// digit with a pause before each count and ends with the score it leaves;
// the win and the give-up end with the code, spelt out; the 0`9 of the range
// refusal reads "0 to 9". Other lines are said as written.
std::u16string SpokenText(const RoundEvent& event);

}  // namespace kadrimo
