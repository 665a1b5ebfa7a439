/*
 * Tells screen readers that a combo box's field is no longer focused when the box loses the focus.
 * An event filter owned by the box sees the loss and reports it twice over: as a state change
 * through Qt's accessibility layer, then as a D-Bus signal on the AT-SPI bus.
 */
#include "window/speech/field_focus_notice.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <QAccessible>
#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QLineEdit>

namespace {

// An AT-SPI object reference: the bus name of the application and the path
// of the object in it.
struct SpiReference {
  QString service;
  QDBusObjectPath path;
};

}  // namespace

// The macro must stand at global scope, so the unnamed namespace is closed around it.
// QVariant::fromValue needs the declaration.
Q_DECLARE_METATYPE(SpiReference)

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const SpiReference& reference) {
  argument.beginStructure();
  // The order, service then path, is the layout on the bus; the reading operator must keep to it.
  argument << reference.service << reference.path;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SpiReference& reference) {
  argument.beginStructure();
  argument >> reference.service >> reference.path;
  argument.endStructure();
  return argument;
}

}  // namespace

namespace kadrimo {
namespace {

// Qt 6.4's AT-SPI bridge passes no focus change but the focus's own on to the
// bus, so the field's is sent here as the bridge sends the focus's: an
// object:state-changed:focused signal from the field's path.
void SignalFocusLost(QObject* field) {
  auto* bridge = dynamic_cast<QSpiAccessibleBridge*>(
      QGuiApplicationPrivate::platformIntegration()->accessibility());
  // Where the platform's accessibility object is not the AT-SPI bridge, there is no bus to signal
  // on.
  if (bridge == nullptr) return;
  const QDBusConnection bus = bridge->dBusConnection();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
  if (!bus.isConnected() || iface == nullptr) return;
  // D-Bus can marshal the struct only once its type is registered; the static does this on the
  // first signal.
  static const QMetaType registered = qDBusRegisterMetaType<SpiReference>();
  (void)registered;
  const QString path =
      QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface));
  const SpiReference source{bus.baseService(), QDBusObjectPath(path)};
  const SpiReference application{
      bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
  QDBusMessage signal = QDBusMessage::createSignal(
      path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
  // The first 0 says that the state was switched off; 1 would announce a gained focus.
  signal << QStringLiteral("focused") << 0 << 0
         << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source)))
         << QVariant::fromValue(application);
  bus.send(signal);
}

class FieldFocusWatch : public QObject {
 public:
  // As the box's child, the watch is deleted with the box, so box_ stays valid for as long as
  // events arrive.
  explicit FieldFocusWatch(QComboBox* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::FocusOut && QAccessible::isActive()) {
      TellFocusLost();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void TellFocusLost() {
    // Looked up at each loss, since a box can change its field or stop being editable.
    QLineEdit* field = box_->lineEdit();
    if (field == nullptr) return;
    QAccessible::State changed;
    // In this event a set bit marks a state that changed, not its new value.
    changed.focused = true;
    QAccessibleStateChangeEvent lost(field, changed);
    QAccessible::updateAccessibility(&lost);
    SignalFocusLost(field);
  }

  QComboBox* box_;
};

}  // namespace

// Call once for a box: a second call adds another filter, and each loss would be told twice.
void NoticeFieldFocusLoss(QComboBox* box) { new FieldFocusWatch(box); }

}  // namespace kadrimo
