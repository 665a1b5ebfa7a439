#include "window/controls/entry_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "window/controls/unshaped_font.h"

namespace kadrimo {

EntryBox::EntryBox(QWidget* parent) : QComboBox(parent) {
  // Editable through its own field: setEditable(true) would also build the
  // list's popup, which most games never open, before the first frame.
  setLineEdit(new QLineEdit(this));
  for (char digit = '0'; digit <= '9'; ++digit) addItem(QString(QChar(digit)));
  setMaxVisibleItems(10);
  // Qt would add whatever the player typed to the list on Enter.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setValidator(nullptr);
  lineEdit()->setMaxLength(kMaxLength);
}

void EntryBox::showPopup() {
  FollowText();
  QComboBox::showPopup();
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
  FollowText();
  QComboBox::keyPressEvent(event);
}

void EntryBox::wheelEvent(QWheelEvent* event) {
  FollowText();
  QComboBox::wheelEvent(event);
}

void EntryBox::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  if (event->type() == QEvent::FontChange && !IsUnshaped(font())) setFont(Unshaped(font()));
}

// Makes the item that equals the text current, or none. Qt moves through the
// list from its current item, which the field's text does not update, so this
// runs before every move (keys, wheel, opening the list). Clearing the current
// item also clears an editable box's text, which is then put back.
void EntryBox::FollowText() {
  const QString text = currentText();
  const int item = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item == currentIndex()) return;
  if (item >= 0) {
    setCurrentIndex(item);  // the field already holds the item's text
    return;
  }
  QLineEdit* field = lineEdit();
  const int caret = field->cursorPosition();
  setCurrentIndex(-1);
  field->setText(text);
  field->setCursorPosition(caret);
}

}  // namespace kadrimo
