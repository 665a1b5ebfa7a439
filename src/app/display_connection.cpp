#include "app/display_connection.h"

#if defined(__unix__) && !defined(__APPLE__)

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kadrimo {
namespace {

template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyOf<Reply> Take(Reply* reply) {
  return ReplyOf<Reply>(reply, &std::free);
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* c, std::string_view name) {
  return xcb_intern_atom(c, /*only_if_exists=*/1, static_cast<std::uint16_t>(name.size()),
                         name.data());
}

xcb_atom_t AtomOf(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
  const auto reply = Take(xcb_intern_atom_reply(c, cookie, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// 1024 four-byte units, as dbus-launch reads a bus address.
constexpr std::uint32_t kMostUnits = 1024;

}  // namespace

std::optional<std::string> DisplayConnection::SelectionOwnerProperty(std::string_view selection,
                                                                     std::string_view property) {
  xcb_connection_t* const c = Connected();
  if (c == nullptr || selection.size() > UINT16_MAX || property.size() > UINT16_MAX)
    return std::nullopt;
  const xcb_intern_atom_cookie_t selection_cookie = AskAtom(c, selection);
  const xcb_intern_atom_cookie_t property_cookie = AskAtom(c, property);
  const xcb_atom_t selection_atom = AtomOf(c, selection_cookie);
  const xcb_atom_t property_atom = AtomOf(c, property_cookie);
  if (selection_atom == XCB_ATOM_NONE || property_atom == XCB_ATOM_NONE) return std::nullopt;

  const auto owner =
      Take(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_atom), nullptr));
  if (!owner || owner->owner == XCB_WINDOW_NONE) return std::nullopt;
  const auto value = Take(xcb_get_property_reply(
      c, xcb_get_property(c, 0, owner->owner, property_atom, XCB_ATOM_STRING, 0, kMostUnits),
      nullptr));
  if (!value || value->type != XCB_ATOM_STRING || value->format != 8 || value->bytes_after != 0)
    return std::nullopt;
  return std::string(static_cast<const char*>(xcb_get_property_value(value.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(value.get())));
}

void DisplayConnection::Close() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
  connection_ = nullptr;
}

xcb_connection_t* DisplayConnection::Connected() {
  if (connection_ == nullptr) connection_ = xcb_connect(nullptr, nullptr);
  return xcb_connection_has_error(connection_) == 0 ? connection_ : nullptr;
}

}  // namespace kadrimo

#else

namespace kadrimo {

std::optional<std::string> DisplayConnection::SelectionOwnerProperty(std::string_view,
                                                                     std::string_view) {
  return std::nullopt;
}

void DisplayConnection::Close() {}

xcb_connection_t* DisplayConnection::Connected() { return nullptr; }

}  // namespace kadrimo

#endif
