#include "app/utf8_character_type.h"

#include <clocale>
#include <initializer_list>

#if !defined(_WIN32)
#include <langinfo.h>
#include <strings.h>
#endif

namespace kadrimo {

namespace {

#if !defined(_WIN32)
bool CharacterTypeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}
#endif

}  // namespace

bool UseUtf8CharacterType() {
#if defined(_WIN32)
  return true;  // the title goes to the system as UTF-16
#else
  if (CharacterTypeIsUtf8()) return true;
  // C.UTF-8 is built into glibc from 2.35 and shipped by Debian before that.
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && CharacterTypeIsUtf8()) return true;
  }
  return false;
#endif
}

}  // namespace kadrimo
