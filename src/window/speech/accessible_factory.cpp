#include "window/speech/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "window/speech/announcer.h"

namespace kadrimo {
namespace {

// Qt asks once for each class up the object's hierarchy; the announcer and
// the game's window declare no class of their own to Qt, so both are met as
// a QWidget. A plain QWidget that is an ordinary top-level window (not a
// popup or a tool tip) is named a window.
QAccessibleInterface* Interface(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QWidget")) return nullptr;
  if (auto* announcer = dynamic_cast<Announcer*>(object)) {
    return new QAccessibleWidget(announcer, QAccessible::Notification);
  }
  if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->windowType() == Qt::Window) {
    return new QAccessibleWidget(widget, QAccessible::Window);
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
