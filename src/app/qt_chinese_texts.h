#pragma once

#include <QTranslator>

namespace kadrimo {

// Qt's own texts in Simplified Chinese like the rest of the window: the entry
// and text boxes' context menus (撤消, 粘贴, 全选 …), the message box's
// buttons and the names of the actions a screen reader can take on a
// control. The program carries them (packaging/qt_texts cuts them from Qt's
// catalogue at build time), so they need no Qt translations installed.
// Installed in the application while this object lives.
class QtChineseTexts {
 public:
  QtChineseTexts();
  ~QtChineseTexts();
  QtChineseTexts(const QtChineseTexts&) = delete;
  QtChineseTexts& operator=(const QtChineseTexts&) = delete;

  bool Installed() const { return installed_; }

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace kadrimo
