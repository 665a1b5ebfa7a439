// Test main for the window tests: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Whatever the caller's session: the widgets are real, drawn off screen at
  // scale 1, and no session bus or accessibility bus of the caller's is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  qunsetenv("AT_SPI_BUS_ADDRESS");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
