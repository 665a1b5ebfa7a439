#include "app/runtime_folder.h"

#include "app/environment_value.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <stdlib.h>
#include <unistd.h>
#endif

namespace kadrimo {

std::string UsersRuntimeFolder(std::uint32_t user) { return "/run/user/" + std::to_string(user); }

std::optional<std::string> RuntimeFolder(std::string_view named, std::uint32_t user,
                                         const std::optional<FileFacts>& users_folder) {
  if (!named.empty() && named.front() == '/') return std::string(named);
  if (!users_folder || users_folder->kind != FileKind::kDirectory || users_folder->owner != user ||
      users_folder->permissions != 0700)
    return std::nullopt;
  return UsersRuntimeFolder(user);
}

#if defined(__unix__) && !defined(__APPLE__)

// The toolkit checks the folder against the effective user, as here.
void ChooseRuntimeFolder() {
  const auto user = static_cast<std::uint32_t>(geteuid());
  const std::string_view named = EnvironmentValue("XDG_RUNTIME_DIR");
  const std::optional<std::string> folder =
      RuntimeFolder(named, user, FactsOf(UsersRuntimeFolder(user), /*follow_link=*/false));
  if (!folder) {
    unsetenv("XDG_RUNTIME_DIR");  // never a relative one, made in the working folder
  } else if (*folder != named) {
    setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
  }
}

#else

void ChooseRuntimeFolder() {}  // no runtime folder to name elsewhere

#endif

}  // namespace kadrimo
