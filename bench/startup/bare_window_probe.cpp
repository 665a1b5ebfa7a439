// The baseline for the start-up probe: the toolkit with one empty window of
// the game's size, ending at its first frame the same way. Each optional
// argument adds one step of the game's start-up, to see what each one costs:
//   --translation  loads and installs Qt's own Chinese texts, as the game does
//   --fonts        has the font database read the system's fonts
//   --label        shows one bold label in the game's Song face and size
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include "first_frame_exit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app.installEventFilter(new kadrimo::bench::FirstFrameExit(&app));
  const QStringList steps = QApplication::arguments();

  QTranslator qt_texts;
  if (steps.contains("--translation") &&
      qt_texts.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_texts);
  }
  if (steps.contains("--fonts")) QFontDatabase::families();

  QWidget window;
  window.resize(1032, 380);
  if (steps.contains("--label")) {
    auto* label = new QLabel(QString::fromUtf8("当前分数 正确 数字 次数 0123456789"), &window);
    QFont song("AR PL SungtiL GB");
    song.setPixelSize(34);
    song.setBold(true);
    label->setFont(song);
    label->setGeometry(8, 8, 1016, 48);
  }
  window.show();
  return QApplication::exec();
}
