#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/file_facts.h"

namespace kadrimo {

// Where logind keeps the runtime folder of a logged-in user: /run/user/UID.
std::string UsersRuntimeFolder(std::uint32_t user);

// The folder XDG_RUNTIME_DIR is to name, or none for it to be unset. A
// named absolute path stays. Otherwise (unset, empty, or relative, which the
// XDG base directory rules say to ignore) the user's own runtime folder,
// when its facts (not following a link) show a directory owned by `user`
// with mode 0700, the only kind the toolkit takes as it is; elsewhere none,
// and the toolkit falls back to a folder of its own under the temporary
// folder, which it may make (Qt 6.4 does, Qt 6.8 does not).
std::optional<std::string> RuntimeFolder(std::string_view named, std::uint32_t user,
                                         const std::optional<FileFacts>& users_folder);

// Sets XDG_RUNTIME_DIR as above. Call before the bus is chosen and before
// the toolkit starts.
void ChooseRuntimeFolder();

}  // namespace kadrimo
