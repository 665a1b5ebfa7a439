/*
 * Converts between text, doubles and 16-bit integers without throwing or wrapping. Text is
 * trimmed, folded to ASCII, stripped of one sign and checked against a strict grammar before the
 * library parser sees it. Results bound for 16 bits pass through one saturating step, apart from
 * the early exits in rounding.
 */
#include "platform/conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace kadrimo {
namespace {

constexpr double kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr double kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr char16_t kIdeographicSpace = u'\u3000';

bool IsBlank(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == kIdeographicSpace;
}

// Maps a full-width digit or sign to its ASCII form; other code units pass
// through, and anything outside ASCII becomes a character no number contains.
char ToAscii(char16_t c) {
  // The full-width digits are contiguous, so U+FF15 is five past U+FF10 and gives '5'.
  if (c >= u'\uFF10' && c <= u'\uFF19') return static_cast<char>('0' + (c - u'\uFF10'));
  if (c == u'\uFF0B') return '+';
  if (c == u'\uFF0D') return '-';
  if (c == u'\uFF0E') return '.';
  return c < 0x80 ? static_cast<char>(c) : '?';
}

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(const std::string& s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// True when the whole of `s` (sign already removed) is digits with an
// optional point and fraction, at least one digit, and an optional exponent.
bool IsDecimal(const std::string& s) {
  std::size_t i = SkipDigits(s, 0);
  std::size_t mantissa_digits = i;
  if (i < s.size() && s[i] == '.') {
    std::size_t after = SkipDigits(s, i + 1);
    // Leaves out the point itself: ".5" counts 2 - 0 - 1 = 1 digit, while "." counts none and is
    // refused.
    mantissa_digits += after - i - 1;
    i = after;
  }
  if (mantissa_digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t after = SkipDigits(s, i);
    if (after == i) return false;
    i = after;
  }
  return i == s.size();
}

// Decimal exponent of the leading non-zero digit of a valid, non-zero
// decimal; clamped so that absurd exponents cannot overflow.
std::int64_t Magnitude(const std::string& s) {
  // Capping at each digit keeps the next multiplication near ten thousand million, well inside 64
  // bits.
  constexpr std::int64_t kCap = 1'000'000'000;
  std::size_t point = s.find_first_of(".eE");
  std::size_t int_end = point == std::string::npos ? s.size() : point;
  std::size_t first = s.find_first_not_of("0.");
  // "1234.5" has its point at 4 and first digit at 0, giving 3; "0.001" has them at 1 and 4,
  // giving -3.
  std::int64_t magnitude = first < int_end ? static_cast<std::int64_t>(int_end - first) - 1
                                           : -static_cast<std::int64_t>(first - int_end);
  std::size_t e = s.find_first_of("eE");
  if (e == std::string::npos) return magnitude;
  // IsDecimal has required a digit after the exponent mark, so this index exists.
  bool negative = s[e + 1] == '-';
  std::int64_t exponent = 0;
  for (std::size_t i = e + 1; i < s.size(); ++i) {
    if (IsDigit(s[i])) exponent = std::min(kCap, exponent * 10 + (s[i] - '0'));
  }
  return magnitude + (negative ? -exponent : exponent);
}

double ParseUnsigned(const std::string& s) {
  double value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars reports overflow and underflow with the same error and leaves the value untouched,
  // so the magnitude tells them apart: "1e999" becomes infinity, "1e-999" zero.
  if (error == std::errc::result_out_of_range) {
    return Magnitude(s) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

std::int16_t Saturate(double whole) {
  // The range is tested before the cast, because converting an out-of-range double to an integer
  // is undefined.
  if (std::isnan(whole) || whole <= kInt16Min) return std::numeric_limits<std::int16_t>::min();
  if (whole >= kInt16Max) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(whole);
}

}  // namespace

std::u16string IntToText(std::int16_t value) {
  // The longest value, "-32768", takes six characters, so to_chars cannot run out of room.
  std::array<char, 8> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return std::u16string(digits.data(), end);
}

double TextToReal(std::u16string_view text) {
  text = Trim(text);
  if (text.empty()) return 0.0;
  std::string ascii;
  ascii.reserve(text.size());
  for (char16_t c : text) ascii.push_back(ToAscii(c));
  bool negative = ascii.front() == '-';
  // Only one sign goes: "+-5" leaves "-5", which IsDecimal refuses, as it does the empty rest of a
  // lone "-".
  if (negative || ascii.front() == '+') ascii.erase(0, 1);
  if (!IsDecimal(ascii)) return std::numeric_limits<double>::quiet_NaN();
  double value = ParseUnsigned(ascii);
  return negative ? -value : value;
}

std::int16_t RoundToInt16(double value) {
  // Outside these bounds (NaN included) the result saturates whatever the tie.
  if (!(value > kInt16Min - 1)) return std::numeric_limits<std::int16_t>::min();
  if (value >= kInt16Max + 1) return std::numeric_limits<std::int16_t>::max();
  const double lower = std::floor(value);
  const double fraction = value - lower;
  auto whole = static_cast<std::int32_t>(lower);
  // With floor the fraction is never negative, so one rule serves both signs: 2.5 stays at 2, 3.5
  // goes to 4, and -2.5 goes from -3 to -2. 32767.5 reaches 32768, which Saturate brings back.
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
  return Saturate(whole);
}

std::int16_t TruncToInt16(double value) { return Saturate(std::trunc(value)); }

std::int16_t SaturatingAdd(std::int16_t value, std::int16_t step) {
  // Doubles hold any sum of two 16-bit values exactly, so only the limits change the result: 32767
  // plus 1 stays 32767.
  return Saturate(static_cast<double>(value) + static_cast<double>(step));
}

}  // namespace kadrimo
