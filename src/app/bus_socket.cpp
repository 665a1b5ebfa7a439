#include "app/bus_socket.h"

#include <utility>

namespace kadrimo {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value with its %XX escapes undone; none for a '%' without two hex
// digits after it.
std::optional<std::string> Unescaped(std::string_view value) {
  std::string plain;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      plain += value[i];
      continue;
    }
    if (i + 2 >= value.size()) return std::nullopt;
    const int high = HexValue(value[i + 1]);
    const int low = HexValue(value[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    plain += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return plain;
}

// The socket one key=value pair names, added to `socket`; false for a pair
// that makes the address one the game does not take.
bool Take(std::string_view pair, std::optional<BusSocket>& socket, bool& guid) {
  const std::size_t equals = pair.find('=');
  if (equals == std::string_view::npos || equals + 1 == pair.size()) return false;
  const std::string_view key = pair.substr(0, equals);
  if (key == "guid") return !std::exchange(guid, true);
  if ((key != "path" && key != "abstract") || socket) return false;
  std::optional<std::string> name = Unescaped(pair.substr(equals + 1));
  if (!name) return false;
  socket = BusSocket{key == "path" ? BusSocket::Kind::kPath : BusSocket::Kind::kAbstract,
                     std::move(*name)};
  return true;
}

}  // namespace

std::optional<BusSocket> BusSocketOf(std::string_view address) {
  constexpr std::string_view kTransport = "unix:";
  if (!address.starts_with(kTransport)) return std::nullopt;
  std::optional<BusSocket> socket;
  bool guid = false;
  for (std::string_view rest = address.substr(kTransport.size()); !rest.empty();) {
    const std::size_t end = rest.find(',');
    if (!Take(rest.substr(0, end), socket, guid)) return std::nullopt;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return socket;
}

}  // namespace kadrimo
