/*
 * Prepares the process before Qt exists, then builds the game and hands the thread to the event
 * loop. The steps ahead of QApplication settle limits and environment variables that the toolkit
 * meets as it starts. Their order matters too: the bus choice reads the XDG_RUNTIME_DIR that the
 * runtime folder step leaves, and the input notice depends on the bus address chosen after that.
 */
#include <QApplication>
#include <QLocale>
#include <cstdlib>

#include "app/build_info.h"
#include "app/close_on_signal.h"
#include "app/display_connection.h"
#include "app/input_method_notice.h"
#include "app/qt_chinese_texts.h"
#include "app/resource_limits.h"
#include "app/runtime_folder.h"
#include "app/session_bus.h"
#include "app/standard_streams.h"
#include "app/termination_latch.h"
#include "app/thread_memory.h"
#include "app/utf8_character_type.h"
#include "app/window_gone_watch.h"
#include "platform/random_source.h"
#include "window/game_session.h"

int main(int argc, char* argv[]) {
  kadrimo::SettleStandardStreams();
  kadrimo::CatchTermination();
  if (!kadrimo::EnsureResourceLimits(stderr)) return EXIT_FAILURE;
  kadrimo::KeepThreadMemorySmall();
  kadrimo::ChooseRuntimeFolder();
  kadrimo::DisplayConnection display;
  kadrimo::ChooseSessionBus(display);
  kadrimo::TellWhereInputNeedsTheBus(stderr);
  kadrimo::UseUtf8CharacterType();
  QApplication app(argc, argv);
  display.Close();  // held until the toolkit has its own connection
  QApplication::setApplicationName(kadrimo::kAppName);
  QApplication::setApplicationVersion(kadrimo::kVersion);
  QGuiApplication::setDesktopFileName(kadrimo::kAppId);
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

  const kadrimo::QtChineseTexts qt_texts;

  kadrimo::RandomSource random;
  kadrimo::GameSession session(random);
  kadrimo::WindowGoneWatch window_gone(session.Window());
  // Keeps a reference to the session's window, so it is declared after the session and destroyed
  // before it.
  kadrimo::CloseOnSignal close_on_term(session.Window());
  session.Start();
  return QApplication::exec();
}
