#include "window/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "window/announcer.h"
#include "window/form1.h"

namespace kadrimo {
namespace {

// Qt asks once for each class up the object's hierarchy; neither widget
// declares a class of its own to Qt, so both are met as a QWidget.
QAccessibleInterface* Interface(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QWidget")) return nullptr;
  if (auto* announcer = dynamic_cast<Announcer*>(object)) {
    return new QAccessibleWidget(announcer, QAccessible::Notification);
  }
  if (auto* form = dynamic_cast<Form1*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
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
