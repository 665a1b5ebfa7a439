#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kadrimo {

// Reads a fuzzer's bytes front to back; past the end every byte reads 0.
class FuzzInput {
 public:
  explicit FuzzInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Empty() const { return bytes_.empty(); }
  std::uint8_t Byte();

  // A length byte, then that many UTF-16 code units. The low 7 bits give the
  // count; with the top bit set each unit is two bytes, low byte first,
  // otherwise one byte standing for U+0000 to U+00FF.
  std::u16string Text();

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace kadrimo
