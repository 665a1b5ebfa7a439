#pragma once

namespace kadrimo {

// Call before the application object is made. The toolkit hands Xlib every
// 8-bit text as UTF-8 whatever the locale, and Xlib encodes the legacy
// window title (WM_NAME) by the locale's character type: under a non-UTF-8
// one (the POSIX locale of a bare container) window managers that read only
// WM_NAME would show the Chinese title as Latin-1 debris, and Qt 6.8 warns
// on stderr at every start that it switched the character type itself.
// The toolkit applies the environment's locale when the application object
// is made, so the switch is made in the environment: where the locale it
// names has no UTF-8 character type, LC_CTYPE is set to a UTF-8 one (and an
// LC_ALL, which would override it, is spelled out category by category);
// messages, numbers and dates keep the environment's. Applies the locale
// so changed. Returns whether the character type is UTF-8 afterwards (false
// only where no UTF-8 locale exists).
bool UseUtf8CharacterType();

}  // namespace kadrimo
