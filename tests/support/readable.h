#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "rules/round_event.h"

// How failure messages show the rules' texts and events: as text a reader
// can compare with the screen, not as bytes.
namespace kadrimo {

// `text` in double quotes as UTF-8; line ends, tabs, quotes and backslashes
// escaped as in C, a lone surrogate as \uXXXX.
std::string Quoted(std::u16string_view text);

void PrintTo(const RoundStarted& event, std::ostream* os);
void PrintTo(const Refused& event, std::ostream* os);
void PrintTo(const GuessScored& event, std::ostream* os);
void PrintTo(const Won& event, std::ostream* os);
void PrintTo(const GaveUp& event, std::ostream* os);

}  // namespace kadrimo
