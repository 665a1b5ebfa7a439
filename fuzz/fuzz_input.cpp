/*
 * Takes bytes off the front of one shrinking view, so each read starts where the last ended.
 */
#include "fuzz/fuzz_input.h"

namespace kadrimo {

std::uint8_t FuzzInput::Byte() {
  if (bytes_.empty()) return 0;
  const std::uint8_t byte = bytes_.front();
  bytes_ = bytes_.subspan(1);
  return byte;
}

std::u16string FuzzInput::Text() {
  const std::uint8_t length = Byte();
  const bool wide = (length & 0x80) != 0;
  std::u16string text;
  for (int i = 0; i < (length & 0x7F) && !Empty(); ++i) {
    char16_t unit = Byte();
    // Bytes 0x2D 0x4E give 0x4E2D; a missing high byte reads as 0.
    if (wide) unit = static_cast<char16_t>(unit | (Byte() << 8));
    text.push_back(unit);
  }
  return text;
}

}  // namespace kadrimo
