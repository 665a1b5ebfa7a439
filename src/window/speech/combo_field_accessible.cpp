/*
 * Answers a screen reader's questions about a combo box's line edit and carries out the changes it
 * asks for. No text, caret or selection is kept here: the methods read them from the QLineEdit and
 * write them back to it, so the answers follow what the user types. Splitting the text by word or
 * other boundary is left to Qt's base class, which works on what text() and characterCount()
 * return. Points and rectangles are exchanged in screen coordinates and converted to the field's
 * own.
 */
#include "window/speech/combo_field_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>

namespace kadrimo {

ComboFieldAccessible::ComboFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* ComboFieldAccessible::Field() const { return qobject_cast<QLineEdit*>(object()); }

// With the caret at 3, -2 becomes 3; other values, such as 5 or -1, pass through unchanged.
int ComboFieldAccessible::Offset(int offset) const {
  return offset == -2 ? cursorPosition() : offset;
}

QString ComboFieldAccessible::text(QAccessible::Text t) const {
  const QString value = t == QAccessible::Value ? Field()->text() : QString();
  // An empty field, like a request for anything but the value, gets the base class's answer.
  return value.isEmpty() ? QAccessibleWidget::text(t) : value;
}

void ComboFieldAccessible::setText(QAccessible::Text t, const QString& text) {
  if (t == QAccessible::Value) {
    Field()->setText(text);
  } else {
    QAccessibleWidget::setText(t, text);
  }
}

QAccessible::State ComboFieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // The box takes the focus for its field and reports it: a reader can
  // neither see the field focused nor focus it.
  state.focused = false;
  state.focusable = false;
  state.editable = true;
  state.readOnly = Field()->isReadOnly();
  state.selectableText = true;
  return state;
}

// The result is a void pointer, so each cast must first move `this` to the right base: the text
// interfaces lie at other addresses in the object than QAccessibleWidget.
void* ComboFieldAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(t);
}

void ComboFieldAccessible::selection(int selection_index, int* start_offset,
                                     int* end_offset) const {
  // A line edit has at most one selection, number 0. For another number, or with nothing selected,
  // both offsets are set to 0, so the caller never reads them unset.
  const bool selected = selection_index == 0 && Field()->hasSelectedText();
  *start_offset = selected ? Field()->selectionStart() : 0;
  *end_offset = selected ? Field()->selectionEnd() : 0;
}

int ComboFieldAccessible::selectionCount() const { return Field()->hasSelectedText() ? 1 : 0; }

// The new selection takes the place of the current one, since the field cannot hold two.
void ComboFieldAccessible::addSelection(int start_offset, int end_offset) {
  setSelection(0, start_offset, end_offset);
}

void ComboFieldAccessible::removeSelection(int selection_index) {
  if (selection_index == 0) Field()->deselect();
}

void ComboFieldAccessible::setSelection(int selection_index, int start_offset, int end_offset) {
  // QLineEdit takes a start and a length, not an end: offsets 2 and 5 become start 2, length 3.
  if (selection_index == 0) Field()->setSelection(start_offset, end_offset - start_offset);
}

int ComboFieldAccessible::cursorPosition() const { return Field()->cursorPosition(); }

void ComboFieldAccessible::setCursorPosition(int position) { Field()->setCursorPosition(position); }

QString ComboFieldAccessible::text(int start_offset, int end_offset) const {
  // Without this, offsets 3 and 2 would give mid a length of -1, which means everything up to the
  // end of the text.
  if (start_offset > end_offset) return {};
  return Field()->text().mid(start_offset, end_offset - start_offset);
}

QString ComboFieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                               int* start_offset, int* end_offset) const {
  // The base class does not know -2 as the caret, so the offset is resolved before it is passed
  // on, here and in the two methods below.
  return QAccessibleTextInterface::textBeforeOffset(Offset(offset), boundary, start_offset,
                                                    end_offset);
}

QString ComboFieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                              int* start_offset, int* end_offset) const {
  return QAccessibleTextInterface::textAfterOffset(Offset(offset), boundary, start_offset,
                                                   end_offset);
}

QString ComboFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int* start_offset, int* end_offset) const {
  return QAccessibleTextInterface::textAtOffset(Offset(offset), boundary, start_offset, end_offset);
}

int ComboFieldAccessible::characterCount() const { return Field()->text().size(); }

// Measured from the caret, which the field places wherever it has scrolled
// its text to; the text runs left to right.
QRect ComboFieldAccessible::characterRect(int offset) const {
  const QString character = text(offset, offset + 1);
  // The offset just past the last character has no character and so gets an empty rectangle.
  if (character.isEmpty()) return {};
  QLineEdit* field = Field();
  const QFontMetrics metrics(field->font());
  const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int caret_offset = field->cursorPosition();
  // The width of the text between the caret and the character. With the caret at 4 and offset 1,
  // characters 1 to 3 are measured and the character starts that far left of the caret; with
  // offset 6, characters 4 and 5 are measured and it starts to the right.
  const int between = metrics.horizontalAdvance(
      field->text().mid(std::min(offset, caret_offset), std::abs(offset - caret_offset)));
  const int x = caret.center().x() + (offset < caret_offset ? -between : between);
  const QRect local(x, caret.y(), metrics.horizontalAdvance(character), caret.height());
  return QRect(field->mapToGlobal(local.topLeft()), local.size());
}

int ComboFieldAccessible::offsetAtPoint(const QPoint& point) const {
  return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
}

void ComboFieldAccessible::scrollToSubstring(int start_index, int end_index) {
  // The field scrolls to keep its caret in view, so visiting the end and then the start shows as
  // much of the range as fits. The start comes last so that it is visible even when the range is
  // too wide; the caret stays there.
  Field()->setCursorPosition(end_index);
  Field()->setCursorPosition(start_index);
}

// A line edit has no text attributes.
QString ComboFieldAccessible::attributes(int offset, int* start_offset, int* end_offset) const {
  *start_offset = *end_offset = offset;
  return {};
}

void ComboFieldAccessible::deleteText(int start_offset, int end_offset) {
  // text() returns a copy, so the change takes effect only through setText, which leaves the caret
  // at the end. Offsets 1 and 3 turn "12345" into "145".
  Field()->setText(Field()->text().remove(start_offset, end_offset - start_offset));
}

void ComboFieldAccessible::insertText(int offset, const QString& text) {
  Field()->setText(Field()->text().insert(offset, text));
}

void ComboFieldAccessible::replaceText(int start_offset, int end_offset, const QString& text) {
  // Set in one step, so the field never holds the text with the old part gone and the new one not
  // yet in.
  Field()->setText(Field()->text().replace(start_offset, end_offset - start_offset, text));
}

}  // namespace kadrimo
