// The baseline for the start-up probes: the toolkit with one empty window of
// the game's size. With KADRIMO_PROBE_EXIT set it ends at its first frame the
// same way as the game's probe (first_frame_exit.h); without it, it stays open
// like a program, for first_frame_client to measure from outside. Each
// optional argument adds one step of the game's start-up, to see its cost:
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
  if (qEnvironmentVariableIsSet("KADRIMO_PROBE_EXIT"))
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
