#include "app/session_bus.h"

#include <cstdlib>

#if defined(__unix__) && !defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kadrimo {
namespace {

bool IsPlainInAddress(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
         c == '_' || c == '/' || c == '.' || c == '*';
}

}  // namespace

std::optional<std::string> UserBusPath(std::string_view runtime_dir) {
  if (runtime_dir.empty() || runtime_dir.front() != '/') return std::nullopt;
  std::string path(runtime_dir);
  if (path.back() != '/') path += '/';
  return path + "bus";
}

std::optional<std::string> SessionBusAddress(std::string_view named,
                                             const std::optional<std::string>& user_bus,
                                             const std::optional<SocketFacts>& facts,
                                             std::uint32_t user) {
  if (!named.empty()) return std::nullopt;
  if (user_bus && facts && facts->is_socket && facts->owner == user)
    return "unix:path=" + EscapeBusValue(*user_bus);
  return "disabled:";
}

std::string EscapeBusValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsPlainInAddress(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    }
  }
  return escaped;
}

#if defined(__unix__) && !defined(__APPLE__)

namespace {

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

void ChooseSessionBus() {
  const std::optional<std::string> user_bus = UserBusPath(Env("XDG_RUNTIME_DIR"));
  std::optional<SocketFacts> facts;
  struct stat file {};
  if (user_bus && stat(user_bus->c_str(), &file) == 0)
    facts = SocketFacts{S_ISSOCK(file.st_mode), static_cast<std::uint32_t>(file.st_uid)};
  const std::optional<std::string> address =
      SessionBusAddress(Env("DBUS_SESSION_BUS_ADDRESS"), user_bus, facts, getuid());
  if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}

#else

void ChooseSessionBus() {}  // the platform finds its own bus, if it has one

#endif

}  // namespace kadrimo
