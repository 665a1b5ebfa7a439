/*
 * Reads one property of the window that owns an X selection, through libxcb functions looked up at
 * run time. SelectionOwnerProperty gets its connection from Connected(), which loads the function
 * table and connects on first use, and sends its requests through the same table. Replies free
 * themselves at the end of their scope, while the connection stays with the object until Close().
 * On other systems the same methods do nothing and report no property.
 */
#include "app/display_connection.h"

#if defined(__unix__) && !defined(__APPLE__)

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kadrimo {
namespace {

// libxcb's calls, opened only for a look. Linked in, libxcb would stand
// first in the dynamic linker's search order and add to every symbol
// lookup of the start (0.8 M instructions), looked or not; the toolkit
// loads it anyway, so opening it costs little.
struct Xcb {
  decltype(&xcb_connect) connect;
  decltype(&xcb_connection_has_error) has_error;
  decltype(&xcb_disconnect) disconnect;
  decltype(&xcb_intern_atom) intern_atom;
  decltype(&xcb_intern_atom_reply) intern_atom_reply;
  decltype(&xcb_get_selection_owner) get_selection_owner;
  decltype(&xcb_get_selection_owner_reply) get_selection_owner_reply;
  decltype(&xcb_get_property) get_property;
  decltype(&xcb_get_property_reply) get_property_reply;
  decltype(&xcb_get_property_value) get_property_value;
  decltype(&xcb_get_property_value_length) get_property_value_length;
};

// The field's own type decides the cast, so a name paired with the wrong field would still compile
// and then be called with the wrong signature.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Gives a table only when all the functions are found, so users of it need no null checks on
// single fields. The handle is not closed, because the pointers lead into the library.
std::optional<Xcb> OpenXcb() {
  void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  Xcb x{};
  if (!Find(library, "xcb_connect", x.connect) ||
      !Find(library, "xcb_connection_has_error", x.has_error) ||
      !Find(library, "xcb_disconnect", x.disconnect) ||
      !Find(library, "xcb_intern_atom", x.intern_atom) ||
      !Find(library, "xcb_intern_atom_reply", x.intern_atom_reply) ||
      !Find(library, "xcb_get_selection_owner", x.get_selection_owner) ||
      !Find(library, "xcb_get_selection_owner_reply", x.get_selection_owner_reply) ||
      !Find(library, "xcb_get_property", x.get_property) ||
      !Find(library, "xcb_get_property_reply", x.get_property_reply) ||
      !Find(library, "xcb_get_property_value", x.get_property_value) ||
      !Find(library, "xcb_get_property_value_length", x.get_property_value_length))
    return std::nullopt;
  return x;
}

// Opened at the first call and kept; none where libxcb cannot be had.
const Xcb* LoadedXcb() {
  static const std::optional<Xcb> xcb = OpenXcb();
  return xcb ? &*xcb : nullptr;
}

// libxcb hands over each reply as a malloc'd block that the caller must release with free(), not
// delete.
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyOf<Reply> Take(Reply* reply) {
  return ReplyOf<Reply>(reply, &std::free);
}

xcb_intern_atom_cookie_t AskAtom(const Xcb& x, xcb_connection_t* c, std::string_view name) {
  return x.intern_atom(c, /*only_if_exists=*/1, static_cast<std::uint16_t>(name.size()),
                       name.data());
}

// A failed request gives a null reply, which becomes the same XCB_ATOM_NONE as a name without an
// atom, so the caller tests one value.
xcb_atom_t AtomOf(const Xcb& x, xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
  const auto reply = Take(x.intern_atom_reply(c, cookie, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The owner of the selection, or XCB_WINDOW_NONE.
xcb_window_t OwnerOf(const Xcb& x, xcb_connection_t* c, xcb_atom_t selection) {
  const auto owner =
      Take(x.get_selection_owner_reply(c, x.get_selection_owner(c, selection), nullptr));
  return owner ? owner->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// 1024 four-byte units, as dbus-launch reads a bus address.
constexpr std::uint32_t kMostUnits = 1024;

}  // namespace

std::optional<std::string> DisplayConnection::SelectionOwnerProperty(std::string_view selection,
                                                                     std::string_view property) {
  xcb_connection_t* const c = Connected();
  // AskAtom passes the length in 16 bits; without this check a name of 65536 bytes would be sent
  // with length 0.
  if (c == nullptr || selection.size() > UINT16_MAX || property.size() > UINT16_MAX)
    return std::nullopt;
  const Xcb& x = *LoadedXcb();
  // Both requests go out before either reply is awaited, so the two names cost one round trip, not
  // two.
  const xcb_intern_atom_cookie_t selection_cookie = AskAtom(x, c, selection);
  const xcb_intern_atom_cookie_t property_cookie = AskAtom(x, c, property);
  const xcb_atom_t selection_atom = AtomOf(x, c, selection_cookie);
  const xcb_atom_t property_atom = AtomOf(x, c, property_cookie);
  if (selection_atom == XCB_ATOM_NONE || property_atom == XCB_ATOM_NONE) return std::nullopt;
  const xcb_window_t owner = OwnerOf(x, c, selection_atom);
  if (owner == XCB_WINDOW_NONE) return std::nullopt;
  // Reads from offset 0 and leaves the property in place (the first 0 is the delete flag). A
  // 5000-byte value would come back as 4096 bytes with bytes_after 904, and is refused below
  // rather than cut short.
  const auto value = Take(x.get_property_reply(
      c, x.get_property(c, 0, owner, property_atom, XCB_ATOM_STRING, 0, kMostUnits), nullptr));
  if (!value || value->type != XCB_ATOM_STRING || value->format != 8 || value->bytes_after != 0)
    return std::nullopt;
  // The value lies inside the reply and has no terminating NUL, so it is copied by length before
  // `value` frees it.
  return std::string(static_cast<const char*>(x.get_property_value(value.get())),
                     static_cast<std::size_t>(x.get_property_value_length(value.get())));
}

void DisplayConnection::Close() {
  // A connection exists only if the library was loaded, so the table cannot be null here. Clearing
  // the pointer makes a second Close(), such as the destructor's, harmless.
  if (connection_ != nullptr) LoadedXcb()->disconnect(connection_);
  connection_ = nullptr;
}

xcb_connection_t* DisplayConnection::Connected() {
  const Xcb* x = LoadedXcb();
  if (x == nullptr) return nullptr;
  // xcb_connect returns an object even when it fails. Keeping it means an unreachable display is
  // tried once, not at every look, and Close() still releases it.
  if (connection_ == nullptr) connection_ = x->connect(nullptr, nullptr);
  return x->has_error(connection_) == 0 ? connection_ : nullptr;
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
