#pragma once

// Private and platform headers of Qt's, in this header only. Under the offscreen
// platform accessibility is on only once the platform's QPlatformAccessibility
// says so (QAccessible::isActive() asks it, and no bridge runs there to switch
// it on), and only QPlatformAccessibility::setActive, reached through
// QGuiApplicationPrivate::platformIntegration(), sets that: QAccessible::setActive
// only tells observers. Qt 6.4 and 6.8 have no public means to it. The window
// tests link Qt6::GuiPrivate for this alone.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace kadrimo::testing {

// Accessibility switched on before the window is made, as a screen reader
// that is already running switches it on, with every event recorded. The
// platform is what a screen reader switches on; QAccessible only asks it.
class RecordingAccessibility : public ::testing::Test {
 protected:
  RecordingAccessibility() {
    Platform()->setActive(true);
    previous_ = QAccessible::installUpdateHandler(&Record);
    Events().clear();
  }
  ~RecordingAccessibility() override {
    QAccessible::installUpdateHandler(previous_);
    Platform()->setActive(false);
  }

  void SetUp() override { ASSERT_TRUE(QAccessible::isActive()); }

  static QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }

  struct Event {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QObject* object;
    QString labels;  // a notification's label children's texts, joined
  };
  static std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
  }

  // What the screen reader was told to say: the text of the labels of each
  // notification at the moment it is shown.
  static QStringList Announcements() {
    QStringList said;
    for (const Event& e : Events()) {
      if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification)
        said << e.labels;
    }
    return said;
  }

 private:
  static QPlatformAccessibility* Platform() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
  }

  static void Record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface == nullptr) return;
    QString labels;
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* child = iface->child(i);
      if (child->role() == QAccessible::StaticText) labels += child->text(QAccessible::Name);
    }
    Events().push_back(
        {event->type(), iface->role(), iface->text(QAccessible::Name), event->object(), labels});
  }

  QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace kadrimo::testing
