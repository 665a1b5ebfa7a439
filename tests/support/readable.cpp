/*
 * Turns the rules' texts and round events into UTF-8 for test failure messages. Quoted walks the
 * UTF-16 units, joins each surrogate pair into one code point and passes the other units to
 * AppendEscaped, which leaves ordinary characters to AppendUtf8. GoogleTest finds the PrintTo
 * overloads by argument-dependent lookup, so they must stay in the namespace of the events they
 * print.
 */
#include "support/readable.h"

#include <cstdint>
#include <cstdio>

namespace kadrimo {
namespace {

// For example, U+8BF7 takes the three-byte branch and comes out as E8 AF B7.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendEscaped(char16_t c, std::string& out) {
  switch (c) {
    case u'\r':
      out += "\\r";
      return;
    case u'\n':
      out += "\\n";
      return;
    case u'\t':
      out += "\\t";
      return;
    case u'"':
      out += "\\\"";
      return;
    case u'\\':
      out += "\\\\";
      return;
  }
  // Quoted has already taken out the complete pairs, so a surrogate here has no partner and no
  // valid UTF-8 form.
  if (IsHigh(c) || IsLow(c)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
    out += hex;
  } else {
    AppendUtf8(c, out);
  }
}

void PrintDigits(const Digits& digits, std::ostream* os) {
  // Single digits run together and other values get a space after them: 5 0 7 2 prints as "5072",
  // 10 1 2 3 as "10 123".
  for (std::int16_t d : digits) *os << d << (d >= 0 && d <= 9 ? "" : " ");
}

}  // namespace

std::string Quoted(std::u16string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
      // increment then skips the low half.
      AppendUtf8(0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else {
      AppendEscaped(text[i], out);
    }
  }
  return out + "\"";
}

void PrintTo(const RoundStarted&, std::ostream* os) { *os << "RoundStarted"; }

void PrintTo(const Refused& event, std::ostream* os) {
  // Indexed by the numeric value of `why`, so the texts must keep the order of its enumerators,
  // and a new reason needs a new text here.
  static constexpr const char* kWhy[] = {"blank", "range", "repeat", "round over"};
  *os << "Refused{" << kWhy[static_cast<int>(event.why)] << "}";
}

void PrintTo(const GuessScored& event, std::ostream* os) {
  *os << "GuessScored{guess ";
  PrintDigits(event.guess, os);
  *os << ", correct " << event.correct << ", shared " << event.shared << ", tries " << event.tries
      << ", score " << event.score << "}";
}

void PrintTo(const Won& event, std::ostream* os) {
  *os << "Won{tries " << event.tries << ", score " << event.score << ", code ";
  PrintDigits(event.code, os);
  *os << "}";
}

void PrintTo(const GaveUp& event, std::ostream* os) {
  *os << "GaveUp{code ";
  PrintDigits(event.code, os);
  *os << "}";
}

}  // namespace kadrimo
