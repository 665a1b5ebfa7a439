#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/random_source.h"
#include "window/game_icon.h"
#include "window/game_session.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kadrimo");
  QApplication::setApplicationVersion("1.00");
  QGuiApplication::setDesktopFileName("io.github.kadrimo.Kadrimo");
  QApplication::setWindowIcon(kadrimo::GameIcon());
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

  // Qt's own texts (the edit boxes' context menus) in Chinese like the rest.
  QTranslator qt_texts;
  if (qt_texts.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_texts);
  }

  kadrimo::RandomSource random;
  kadrimo::GameSession session(random);
  session.Start();
  return QApplication::exec();
}
