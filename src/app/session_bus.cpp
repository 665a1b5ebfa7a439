/*
 * Decides what DBUS_SESSION_BUS_ADDRESS holds before the toolkit reads it. The decision itself
 * takes its facts as arguments, while ChooseSessionBus gathers them from the environment and the
 * file system and passes the display look as a callback. That look chains the machine id, the
 * selection's property, the address check and a trial of each socket, and gives up at the first
 * link that yields nothing.
 */
#include "app/session_bus.h"

#include <cstdlib>

#include "app/environment_value.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <pwd.h>
#include <unistd.h>

#include "app/bus_answer.h"
#include "app/published_bus.h"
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
  // "/run/user/1000" and "/run/user/1000/" both give "/run/user/1000/bus".
  if (path.back() != '/') path += '/';
  return path + "bus";
}

std::optional<std::string> SessionBusAddress(std::string_view named,
                                             const std::optional<std::string>& user_bus,
                                             const std::optional<FileFacts>& facts,
                                             std::uint32_t user,
                                             const PublishedBusReader& published) {
  if (!named.empty()) return std::nullopt;
  // A path that is missing, not a socket or owned by someone else is no error; the choice moves on
  // to the published bus.
  if (user_bus && facts && facts->kind == FileKind::kSocket && facts->owner == user)
    return "unix:path=" + EscapeBusValue(*user_bus);
  // Asked last, since it may connect to the display and wait for a bus to answer.
  if (std::optional<std::string> address = published()) return address;
  return "disabled:";
}

std::string EscapeBusValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : value) {
    // Unsigned, so that a byte above 0x7f gives table indexes from 0 to 15 where char is signed.
    // Byte 0xe4 splits into 14 and 4 and becomes "%e4"; a space becomes "%20".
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

std::optional<std::string> DisplayPublishedBus(std::string_view user_name,
                                               DisplayConnection& display) {
  // Checked first, so that without a display no machine-id file is read and no connection is
  // tried.
  if (EnvironmentValue("DISPLAY").empty()) return std::nullopt;
  const std::optional<std::string> machine = LocalMachineId();
  if (!machine) return std::nullopt;
  const std::optional<std::string> value = display.SelectionOwnerProperty(
      PublishedBusSelection(user_name, *machine), kPublishedBusAddress);
  const std::optional<std::string> addresses = value ? PublishedAddress(*value) : std::nullopt;
  if (!addresses) return std::nullopt;
  return FirstAnsweringAddress(*addresses, [](const BusSocket& socket) {
    return BusAnswers(socket, static_cast<std::uint32_t>(geteuid()), kBusAnswerDeadline);
  });
}

namespace {

// The user name libdbus and dbus-launch put in the selection's name.
std::optional<std::string> UserName(uid_t user) {
  const passwd* entry = getpwuid(user);
  if (entry == nullptr) return std::nullopt;
  // Copied at once, because getpwuid's record may be overwritten by a later call.
  return std::string(entry->pw_name);
}

}  // namespace

void ChooseSessionBus(DisplayConnection& display) {
  const std::optional<std::string> user_bus = UserBusPath(EnvironmentValue("XDG_RUNTIME_DIR"));
  std::optional<FileFacts> facts;
  // Following the link judges a symlinked bus by the socket it points to.
  if (user_bus) facts = FactsOf(*user_bus, /*follow_link=*/true);
  const auto published = [&display]() -> std::optional<std::string> {
    const std::optional<std::string> name = UserName(getuid());
    return name ? DisplayPublishedBus(*name, display) : std::nullopt;
  };
  const std::optional<std::string> address = SessionBusAddress(
      EnvironmentValue("DBUS_SESSION_BUS_ADDRESS"), user_bus, facts, getuid(), published);
  // None means a bus was already named, and the variable stays untouched. Setting it comes after
  // the last use of the views from EnvironmentValue, which point into the environment that setenv
  // changes.
  if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}

#else

std::optional<std::string> DisplayPublishedBus(std::string_view, DisplayConnection&) {
  return std::nullopt;
}

void ChooseSessionBus(DisplayConnection&) {}  // the platform finds its own bus, if it has one

#endif

}  // namespace kadrimo
