#pragma once

#include <QComboBox>

namespace kadrimo {

// An entry box: an editable drop-down whose field takes any text of any
// length and whose list holds the ten digits "0" to "9". The list follows the
// field: while the text is not one of the items no item is current, so Down
// gives "0" (and Up gives nothing); once the text is an item, Down and Up move
// from it. Setting the text (setEditText) keeps it exactly as given.
class EntryBox : public QComboBox {
 public:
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
