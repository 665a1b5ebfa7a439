#pragma once

#include <QComboBox>

namespace kadrimo {

// An entry box: an editable drop-down whose field takes any text up to
// kMaxLength characters (a longer paste is cut there) and whose list holds
// the ten digits "0" to "9". The list follows the field: while the text is not
// one of the items no item is current, so Down gives "0" (and Up gives
// nothing); once the text is an item, Down and Up move from it. Setting the
// text (setEditText) keeps it exactly as given, up to kMaxLength.
class EntryBox : public QComboBox {
 public:
  // The field limit of the platforms' own single-line edit controls; text
  // beyond it is a paste gone wrong, and laying out millions of characters
  // can exhaust an address-space limit inside the toolkit's text engine.
  static constexpr int kMaxLength = 32767;

  explicit EntryBox(QWidget* parent = nullptr);

  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FollowText();
};

}  // namespace kadrimo
