#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/bus_socket.h"

namespace kadrimo {

// How long a session bus published on the display is given to answer the
// first step of its handshake before the game starts without it. A bus
// answers in well under a millisecond; a socket that accepts and never
// answers would otherwise freeze the toolkit's first use of the bus.
inline constexpr std::chrono::milliseconds kBusAnswerDeadline{500};

// What a client sends first to be let in as `user`: a NUL byte, then
// AUTH EXTERNAL with the user id's decimal digits in hex.
std::string AuthRequest(std::uint32_t user);

enum class AuthReply { kIncomplete, kAccepted, kRefused };

// What the bytes a bus has sent so far say of the request: accepted for a
// line "OK" and the bus's 32-hex-digit id, refused for any other line (or
// 256 bytes without a line's end), incomplete until a line has ended.
AuthReply ReadAuthReply(std::string_view received);

// Whether `socket` is a bus of `user`'s that lets the user in within
// `deadline`: a socket file owned by the user (looked at before connecting),
// a listener running as the user (SO_PEERCRED, which an abstract name has
// nothing else to show), and an "OK" to AUTH EXTERNAL. Connects without
// blocking and closes before the bus would take the client in, so nothing
// on the bus sees it. False on any error.
bool BusAnswers(const BusSocket& socket, std::uint32_t user, std::chrono::milliseconds deadline);

}  // namespace kadrimo
