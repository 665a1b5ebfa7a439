#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/display_connection.h"
#include "app/file_facts.h"

namespace kadrimo {

// The user's bus socket, $XDG_RUNTIME_DIR/bus, where a systemd user session
// keeps it; none when the runtime folder is unset or not an absolute path.
std::optional<std::string> UserBusPath(std::string_view runtime_dir);

// Reads the address of a session bus published on the X display, if any;
// called only when neither a named bus nor the user's socket is there.
using PublishedBusReader = std::function<std::optional<std::string>()>;

// The value DBUS_SESSION_BUS_ADDRESS is to take, or none to leave a named bus
// as it is. Without a named bus: the user's bus socket when it is a socket
// owned by `user`, else the bus `published` reads, else "disabled:" (libdbus
// would otherwise start a bus of its own through dbus-launch, which leaves a
// daemon running and writes under ~/.dbus).
std::optional<std::string> SessionBusAddress(std::string_view named,
                                             const std::optional<std::string>& user_bus,
                                             const std::optional<FileFacts>& facts,
                                             std::uint32_t user,
                                             const PublishedBusReader& published);

// The session bus published on the X display $DISPLAY for the user named
// `user_name` on this machine, as libdbus finds it, where it is a bus of
// the user's that answers (BusAnswers, within kBusAnswerDeadline); none
// where $DISPLAY is unset or empty, no machine id is found or no such bus is
// published. Of several addresses published, the first that answers.
std::optional<std::string> DisplayPublishedBus(std::string_view user_name,
                                               DisplayConnection& display);

// A D-Bus address value with every byte outside [-0-9A-Za-z_/.*] as %XX.
std::string EscapeBusValue(std::string_view value);

// Sets DBUS_SESSION_BUS_ADDRESS from the environment, the user's bus socket
// and the display, as above, looking on the display through `display`.
// Starts no bus and writes no file. Call after the runtime folder is chosen
// and before the toolkit starts.
void ChooseSessionBus(DisplayConnection& display);

}  // namespace kadrimo
