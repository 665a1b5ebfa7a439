#pragma once

#include <cstdlib>
#include <string_view>

namespace kadrimo {

// The value of the environment variable `name`; empty where it is unset.
inline std::string_view EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace kadrimo
