/*
 * Works out which session bus a value published on the X display leads to. The user name and a
 * normalised machine id form the selection name under which a caller looks the value up. The value
 * then passes two stages: a check that accepts or rejects the list as a whole, and a walk that
 * asks a caller-supplied test about one socket after another.
 */
#include "app/published_bus.h"

#include <algorithm>

#include "app/small_file.h"

namespace kadrimo {
namespace {

constexpr std::string_view kBlanks = " \t\n\r\v\f";

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A machine-id file holds 33 bytes (the id and a newline); the bound leaves
// room for blanks around them.
constexpr std::size_t kMachineIdFileMost = 64;

std::optional<std::string> MachineIdOfFile(const char* path) {
  const std::optional<std::string> contents = ReadSmallFile(path, kMachineIdFileMost);
  return contents ? MachineId(*contents) : std::nullopt;
}

}  // namespace

bool IsDbusUuid(std::string_view text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), IsHexDigit);
}

std::string PublishedBusSelection(std::string_view user_name, std::string_view machine_id) {
  std::string name("_DBUS_SESSION_BUS_SELECTION_");
  name += user_name;
  name += '_';
  name += machine_id;
  return name;
}

std::optional<std::string> MachineId(std::string_view contents) {
  const std::size_t first = contents.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  // A non-blank character exists here, so the backward search finds one too. For " ab\n", first is
  // 1 and the last is 2, giving length 2.
  const std::string_view id =
      contents.substr(first, contents.find_last_not_of(kBlanks) - first + 1);
  if (!IsDbusUuid(id)) return std::nullopt;
  std::string lowered;
  for (const char c : id) lowered += Lower(c);
  return lowered;
}

std::optional<std::string> PublishedAddress(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  if (value.empty()) return std::nullopt;
  for (std::string_view rest = value; !rest.empty();) {
    const std::size_t end = rest.find(';');
    const std::string_view entry = rest.substr(0, end);
    // One entry of another transport rejects the whole list, and so does an empty entry between
    // two ';'. A single trailing ';' passes, because nothing is left to check after it.
    if (!entry.starts_with("unix:")) return std::nullopt;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return std::string(value);
}

std::optional<std::string> FirstAnsweringAddress(
    std::string_view addresses, const std::function<bool(const BusSocket&)>& answers) {
  for (std::string_view rest = addresses; !rest.empty();) {
    const std::size_t end = rest.find(';');
    const std::string_view address = rest.substr(0, end);
    const std::optional<BusSocket> socket = BusSocketOf(address);
    // An entry BusSocketOf cannot take is skipped, not fatal. The result is the entry's original
    // text, so its escapes and any guid= stay.
    if (socket && answers(*socket)) return std::string(address);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return std::nullopt;
}

std::optional<std::string> LocalMachineId() {
  // A first file that is present but malformed also leads to the second.
  if (auto id = MachineIdOfFile("/var/lib/dbus/machine-id")) return id;
  return MachineIdOfFile("/etc/machine-id");
}

}  // namespace kadrimo
