#pragma once

namespace kadrimo {

// Call after the application object has applied the environment's locale.
// The toolkit hands Xlib every 8-bit text as UTF-8 whatever the locale, and
// Xlib encodes the legacy window title (WM_NAME) by the locale's character
// type: under a non-UTF-8 one (the POSIX locale of a bare container) window
// managers that read only WM_NAME would show the Chinese title as Latin-1
// debris. Switches the character type alone to a UTF-8 one; messages,
// numbers and dates keep the environment's. Returns whether the character
// type is UTF-8 afterwards (false only where no UTF-8 locale exists).
bool UseUtf8CharacterType();

}  // namespace kadrimo
