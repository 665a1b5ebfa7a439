/*
 * Decides whether a missing session bus costs the player Chinese input and, if so, prints how to
 * get it back. TellWhereInputNeedsTheBus gathers the variables, and InputMethodNotice tests them
 * and builds the text. Both that test and the wording rest on QtKeysNameFcitx, which tells
 * "another method" apart from "no key set". The gathered views point into the environment, so it
 * must not change while they are in use.
 */
#include "app/input_method_notice.h"

#include "app/environment_value.h"

namespace kadrimo {
namespace {

// The plugin key Qt takes from one entry: the part before any ':'
// parameters, in lower case.
std::string QtKey(std::string_view entry) {
  std::string key(entry.substr(0, entry.find(':')));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool IsFcitxKey(std::string_view entry) {
  const std::string key = QtKey(entry);
  return key == "fcitx" || key == "fcitx5";
}

// Whether Qt's keys name fcitx: QT_IM_MODULES where it has a key, else
// QT_IM_MODULE; none where neither names one.
std::optional<bool> QtKeysNameFcitx(const InputMethodEnvironment& e) {
  // Stays empty until an entry with text is seen, so ";;" counts as no key and QT_IM_MODULE is
  // tried. One match is enough: "ibus;fcitx" gives false, then true.
  std::optional<bool> fcitx;
  for (std::string_view list = e.qt_im_modules; !list.empty();) {
    const std::size_t end = list.find(';');
    const std::string_view entry = list.substr(0, end);
    if (!entry.empty()) fcitx = fcitx.value_or(false) || IsFcitxKey(entry);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  if (!fcitx.has_value() && !e.qt_im_module.empty()) fcitx = IsFcitxKey(e.qt_im_module);
  return fcitx;
}

}  // namespace

bool InputMethodIsFcitx(const InputMethodEnvironment& e) {
  if (const std::optional<bool> qt = QtKeysNameFcitx(e)) return *qt;
  return e.xmodifiers.find("@im=fcitx") != std::string_view::npos || IsFcitxKey(e.gtk_im_module);
}

std::optional<std::string> InputMethodNotice(std::string_view bus_address,
                                             const InputMethodEnvironment& e) {
  if (bus_address != "disabled:" || !InputMethodIsFcitx(e)) return std::nullopt;
  // False here means that XMODIFIERS or GTK_IM_MODULE alone named fcitx, since a Qt key for
  // another method has already returned above. Only then does the text add the QT_IM_MODULE
  // advice.
  const bool qt_told = QtKeysNameFcitx(e).value_or(false);
  return std::string("kadrimo：用 fcitx 输入中文需要 D-Bus 会话总线，游戏没有找到会话总线。") +
         "请在 fcitx5 所在的桌面会话中启动游戏，让 DBUS_SESSION_BUS_ADDRESS 指向这个会话的总线" +
         (qt_told ? "" : "，并设置 QT_IM_MODULE=fcitx") + "。\n" +
         "kadrimo: Chinese input through fcitx needs a D-Bus session bus, and the game found "
         "none. Start the game in the desktop session fcitx5 runs in, with "
         "DBUS_SESSION_BUS_ADDRESS naming that session's bus" +
         (qt_told ? "" : " and QT_IM_MODULE=fcitx") + ".\n";
}

void TellWhereInputNeedsTheBus(std::FILE* err) {
  const InputMethodEnvironment environment{
      EnvironmentValue("QT_IM_MODULES"), EnvironmentValue("QT_IM_MODULE"),
      EnvironmentValue("XMODIFIERS"), EnvironmentValue("GTK_IM_MODULE")};
  const std::optional<std::string> notice =
      InputMethodNotice(EnvironmentValue("DBUS_SESSION_BUS_ADDRESS"), environment);
  if (notice) std::fputs(notice->c_str(), err);
}

}  // namespace kadrimo
