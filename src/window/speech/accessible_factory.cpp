#include "window/speech/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "window/speech/announcer.h"
#include "window/speech/combo_box_accessible.h"
#include "window/speech/combo_field_accessible.h"

namespace kadrimo {
namespace {

// Qt asks once for each class up the object's hierarchy; the announcer and
// the game's window declare no class of their own to Qt, so both are met as
// a QWidget. A plain QWidget that is an ordinary top-level window (not a
// popup or a tool tip) is named a window.
QAccessibleInterface* WidgetInterface(QObject* object) {
  if (auto* announcer = dynamic_cast<Announcer*>(object)) {
    return new QAccessibleWidget(announcer, QAccessible::Notification);
  }
  if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->windowType() == Qt::Window) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

QAccessibleInterface* BoxInterface(QObject* object) {
  auto* box = qobject_cast<QComboBox*>(object);
  return box != nullptr ? new ComboBoxAccessible(box) : nullptr;
}

// A combo box makes its field a child of its own as it makes it, before it
// takes it for its field (and a reader may ask for the field's interface in
// between).
QAccessibleInterface* FieldInterface(QObject* object) {
  auto* field = qobject_cast<QLineEdit*>(object);
  if (field == nullptr || qobject_cast<QComboBox*>(field->parentWidget()) == nullptr)
    return nullptr;
  return new ComboFieldAccessible(field);
}

QAccessibleInterface* Interface(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("QWidget")) return WidgetInterface(object);
  if (class_name == QLatin1String("QComboBox")) return BoxInterface(object);
  if (class_name == QLatin1String("QLineEdit")) return FieldInterface(object);
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&Interface);
    return true;
  }();
  (void)installed;
}

}  // namespace kadrimo
