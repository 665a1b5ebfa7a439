// Test main for the window tests: one QApplication for the whole run.
//   --fonts=NAME  the fonts environment: no_cjk, noto_cjk or sungtil (the
//                 default), one of the build tree's fontconfig set-ups
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <string_view>

#include "app/thread_memory.h"
#include "support/own_runtime_folder.h"

namespace {

// The set-up's fonts.conf, or an empty text for a name that is none.
QByteArray FontsConf(std::string_view name) {
  for (std::string_view known : {"no_cjk", "noto_cjk", "sungtil"}) {
    if (name == known) {
      return QByteArray(KADRIMO_FONTS_DIR) + '/' + QByteArray(name.data(), name.size()) +
             "/fonts.conf";
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // Threads as small as the program's, so that the address-space tests find
  // the room the program would.
  kadrimo::KeepThreadMemorySmall();
  ::testing::InitGoogleTest(&argc, argv);
  std::string_view fonts = "sungtil";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--fonts=")) fonts = arg.substr(8);
  }
  const QByteArray conf = FontsConf(fonts);
  if (conf.isEmpty()) {
    std::fprintf(stderr, "no fonts environment named %.*s\n", static_cast<int>(fonts.size()),
                 fonts.data());
    return 2;
  }
  // Whatever the caller's session: the widgets are real, drawn off screen at
  // scale 1 with only the set-up's fonts and one locale, and no session bus
  // or accessibility bus of the caller's is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  qputenv("FONTCONFIG_FILE", conf);
  qputenv("LC_ALL", "C.UTF-8");
  qunsetenv("LANGUAGE");
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  qunsetenv("AT_SPI_BUS_ADDRESS");
  const kadrimo::testing::OwnRuntimeFolder runtime;
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
