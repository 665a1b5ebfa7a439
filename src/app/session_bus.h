#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/file_facts.h"

namespace kadrimo {

// The user's bus socket, $XDG_RUNTIME_DIR/bus, where a systemd user session
// keeps it; none when the runtime folder is unset or not an absolute path.
std::optional<std::string> UserBusPath(std::string_view runtime_dir);

// The value DBUS_SESSION_BUS_ADDRESS is to take, or none to leave a named bus
// as it is. Without a named bus: the user's bus socket when it is a socket
// owned by `user`, else "disabled:" (libdbus would otherwise start a bus of
// its own through dbus-launch, which leaves a daemon running and writes
// under ~/.dbus).
std::optional<std::string> SessionBusAddress(std::string_view named,
                                             const std::optional<std::string>& user_bus,
                                             const std::optional<FileFacts>& facts,
                                             std::uint32_t user);

// A D-Bus address value with every byte outside [-0-9A-Za-z_/.*] as %XX.
std::string EscapeBusValue(std::string_view value);

// Sets DBUS_SESSION_BUS_ADDRESS from the environment and the user's bus
// socket, as above. Call before the toolkit starts.
void ChooseSessionBus();

}  // namespace kadrimo
