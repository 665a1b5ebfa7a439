#include "window/speech/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace kadrimo {
namespace {

// Where screen readers take a box's label from its label relation, as on
// AT-SPI, Qt names a combo box by its text; so does this.
#ifdef Q_OS_UNIX
constexpr bool kNamedByText = true;
#else
constexpr bool kNamedByText = false;
#endif

}  // namespace

// Qt tells screen readers of a change of the box's value, and so of its name,
// when its current item changes, not when its text is edited; a reader would
// keep the text the box had before as its name. So every edit is told as
// Qt tells a new item.
ComboBoxAccessible::ComboBoxAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {
  if (QLineEdit* field = box->lineEdit()) {
    QObject::connect(field, &QLineEdit::textEdited, box, [box](const QString& text) {
      QAccessibleValueChangeEvent changed(box, text);
      QAccessible::updateAccessibility(&changed);
    });
  }
}

QComboBox* ComboBoxAccessible::Box() const { return qobject_cast<QComboBox*>(object()); }

// The list lies in the box's popup, a child of the box that Qt makes the
// first time anything asks for the list.
QAbstractItemView* ComboBoxAccessible::ShownList() const {
  auto* list = Box()->findChild<QAbstractItemView*>();
  return list != nullptr && list->isVisible() ? list : nullptr;
}

QAccessibleInterface* ComboBoxAccessible::Field() const {
  return QAccessible::queryAccessibleInterface(Box()->lineEdit());
}

int ComboBoxAccessible::childCount() const {
  return (ShownList() != nullptr ? 1 : 0) + (Box()->lineEdit() != nullptr ? 1 : 0);
}

// Children in Qt's order: the list first, while it is shown, then the field.
QAccessibleInterface* ComboBoxAccessible::child(int index) const {
  QObject* list = ShownList();
  if (list != nullptr && index == 0) return QAccessible::queryAccessibleInterface(list);
  return index == (list != nullptr ? 1 : 0) ? Field() : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
  QObject* list = ShownList();
  if (child == nullptr || child->object() == nullptr) return -1;
  if (list != nullptr && child->object() == list) return 0;
  if (child->object() == Box()->lineEdit()) return list != nullptr ? 1 : 0;
  return -1;
}

QAccessibleInterface* ComboBoxAccessible::childAt(int x, int y) const {
  QLineEdit* field = Box()->lineEdit();
  if (field == nullptr) return nullptr;
  return field->rect().contains(field->mapFromGlobal(QPoint(x, y))) ? Field() : nullptr;
}

// No accelerator: Qt gives its combo boxes Down for one, which Orca reads as
// a mnemonic, one character of its name ("向" in Chinese).
QString ComboBoxAccessible::text(QAccessible::Text t) const {
  QString text;
  if (t == QAccessible::Value || (kNamedByText && t == QAccessible::Name)) {
    text = Box()->currentText();
  }
  return text.isEmpty() ? QAccessibleWidget::text(t) : text;
}

QAccessible::State ComboBoxAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  state.expanded = ShownList() != nullptr;
  state.editable = Box()->isEditable();
  return state;
}

QStringList ComboBoxAccessible::actionNames() const { return {showMenuAction(), pressAction()}; }

QString ComboBoxAccessible::localizedActionDescription(const QString& action) const {
  if (action != showMenuAction() && action != pressAction()) return {};
  return QComboBox::tr("Open the combo box selection popup");
}

// Both actions open the list, or close it where it is shown.
void ComboBoxAccessible::doAction(const QString& action) {
  if (action != showMenuAction() && action != pressAction()) return;
  if (ShownList() != nullptr) {
    Box()->hidePopup();
  } else {
    Box()->showPopup();
  }
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString&) const { return {}; }

}  // namespace kadrimo
