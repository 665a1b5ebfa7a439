#include "app/qt_chinese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace kadrimo {

// Loaded at start, not at the first context menu: the catalogue is mapped,
// which costs next to nothing, and a screen reader may read the action names
// before any menu opens.
QtChineseTexts::QtChineseTexts() {
  installed_ = translator_.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
               QCoreApplication::installTranslator(&translator_);
}

QtChineseTexts::~QtChineseTexts() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

}  // namespace kadrimo
