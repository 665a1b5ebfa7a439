#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/bus_socket.h"

namespace kadrimo {

// A session bus published on the X display, as `dbus-launch --autolaunch`
// publishes the bus it starts and libdbus looks for it: the owner of the
// selection named by PublishedBusSelection holds the bus address in its
// STRING property kPublishedBusAddress.
inline constexpr std::string_view kPublishedBusAddress = "_DBUS_SESSION_BUS_ADDRESS";

// "_DBUS_SESSION_BUS_SELECTION_<user name>_<machine id>".
std::string PublishedBusSelection(std::string_view user_name, std::string_view machine_id);

// Whether `text` is 32 hex digits, as libdbus writes a machine id and the
// id a bus gives itself.
bool IsDbusUuid(std::string_view text);

// The machine id in the text of a machine-id file: 32 hex digits, blanks
// around them allowed, given back in lower case as libdbus spells it; none
// for anything else.
std::optional<std::string> MachineId(std::string_view contents);

// The address in a published property value, up to its first NUL, where
// every address in it (';' between them) is a unix: one that connects to a
// bus already there; none for an empty value or any other transport
// (autolaunch: would start a bus, unixexec: a program, tcp: a network
// socket).
std::optional<std::string> PublishedAddress(std::string_view value);

// The first of `addresses` (';' between them, as PublishedAddress gives
// them) that names a socket (BusSocketOf) which `answers`, alone; none where
// none does. Asks `answers` in order, and stops at the first yes.
std::optional<std::string> FirstAnsweringAddress(
    std::string_view addresses, const std::function<bool(const BusSocket&)>& answers);

// The machine id of /var/lib/dbus/machine-id, else of /etc/machine-id, as
// libdbus reads them; none where neither holds one. Reads only a small
// regular file (ReadSmallFile), so a FIFO, a device or a huge file bound
// over one neither blocks the start nor fills the memory.
std::optional<std::string> LocalMachineId();

}  // namespace kadrimo
