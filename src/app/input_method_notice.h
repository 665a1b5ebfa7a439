#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kadrimo {

// The variables through which a desktop session names its input method.
struct InputMethodEnvironment {
  std::string_view qt_im_modules;  // Qt 6.7 on: keys tried in turn, ';' between
  std::string_view qt_im_module;
  std::string_view xmodifiers;  // "@im=fcitx" in a fcitx session
  std::string_view gtk_im_module;
};

// Whether the session's input method is fcitx, which reaches a Qt program
// only through the session bus (ibus keeps a bus of its own): a Qt key
// naming fcitx or fcitx5 where Qt's keys are set, else XMODIFIERS or
// GTK_IM_MODULE naming it, as a fcitx session sets them.
bool InputMethodIsFcitx(const InputMethodEnvironment& environment);

// Two lines, Chinese then English, saying that Chinese input through fcitx
// needs the session bus the game has not got, and how to give it one; none
// unless the bus address is "disabled:" and the input method is fcitx.
std::optional<std::string> InputMethodNotice(std::string_view bus_address,
                                             const InputMethodEnvironment& environment);

// Writes the notice for this process's environment, once, to `err`. Call
// after the session bus is chosen.
void TellWhereInputNeedsTheBus(std::FILE* err);

}  // namespace kadrimo
