#pragma once

#include <QTranslator>

namespace kadrimo {

// Qt's own texts in Simplified Chinese like the rest of the window: the entry
// and text boxes' context menus (撤消, 粘贴, 全选 …) and the names of the
// actions a screen reader can take on a control. Installed in the application
// while this object lives; where Qt's catalogue is not installed, Qt's
// English texts stay.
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
