#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kadrimo {

// Where a unix: D-Bus address connects: a socket file (path=) or a name in
// the abstract socket namespace (abstract=), unescaped.
struct BusSocket {
  enum class Kind { kPath, kAbstract };
  Kind kind = Kind::kPath;
  std::string name;
  bool operator==(const BusSocket&) const = default;
};

// The socket that one unix: address (no ';' in it) connects to, its value's
// %XX escapes undone. None for anything else: another transport, an empty
// value, both or neither of path= and abstract=, a key other than those and
// guid= (tmpdir=, dir= and runtime= name where a server listens or leave
// the choice to the library), a key given twice, or a broken escape.
std::optional<BusSocket> BusSocketOf(std::string_view address);

}  // namespace kadrimo
