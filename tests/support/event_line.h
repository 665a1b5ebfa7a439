#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "rules/round_event.h"

namespace kadrimo::testing {

// The transcript line that comes with an event; none with RoundStarted.
inline std::optional<std::u16string> LineOf(const RoundEvent& event) {
  return std::visit(
      [](const auto& e) -> std::optional<std::u16string> {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, RoundStarted>) {
          return std::nullopt;
        } else {
          return TranscriptLine(e);
        }
      },
      event);
}

}  // namespace kadrimo::testing
