#include "app/utf8_character_type.h"

#include <clocale>
#include <cstdlib>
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

// The categories LC_ALL stands for, LC_CTYPE aside (glibc's).
constexpr const char* kOtherCategories[] = {
    "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",  "LC_NUMERIC",     "LC_TIME",          "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS",  "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

// The environment's character type becomes `utf8`, every other category
// staying what the environment made it.
void NameCharacterType(const char* utf8) {
  const char* all = std::getenv("LC_ALL");
  if (all != nullptr && *all != '\0') {
    for (const char* category : kOtherCategories) setenv(category, all, 1);
    unsetenv("LC_ALL");
  }
  setenv("LC_CTYPE", utf8, 1);
}

#endif

}  // namespace

bool UseUtf8CharacterType() {
#if defined(_WIN32)
  return true;  // the title goes to the system as UTF-16
#else
  std::setlocale(LC_ALL, "");
  if (CharacterTypeIsUtf8()) return true;
  // C.UTF-8 is built into glibc from 2.35 and shipped by Debian before that.
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && CharacterTypeIsUtf8()) {
      NameCharacterType(name);
      return true;
    }
  }
  return false;
#endif
}

}  // namespace kadrimo
