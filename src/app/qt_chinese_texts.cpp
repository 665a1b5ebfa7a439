#include "app/qt_chinese_texts.h"

#include <QCoreApplication>
#include <QString>

namespace kadrimo {

// Loaded at start, not at the first context menu: the catalogue is read in
// place from the program, which costs next to nothing, and a screen reader
// may read the action names before any menu opens.
QtChineseTexts::QtChineseTexts() {
  installed_ =
      translator_.load(QStringLiteral("qtbase_zh_CN"), QStringLiteral(":/kadrimo/qt_texts")) &&
      QCoreApplication::installTranslator(&translator_);
}

QtChineseTexts::~QtChineseTexts() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

}  // namespace kadrimo
