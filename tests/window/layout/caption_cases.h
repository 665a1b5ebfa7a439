#pragma once

#include <QStringList>
#include <ostream>
#include <vector>

namespace kadrimo::testing {

// A label and every caption that the rules can give it; its created caption
// is the label's own text.
struct CaptionCase {
  const char* label;
  QStringList captions;
};

inline void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.label; }

// Every label of the window, each with the captions it can show.
std::vector<CaptionCase> CaptionCases();

}  // namespace kadrimo::testing
