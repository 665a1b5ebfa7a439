// Qt's own texts beyond the boxes' context menus, as the window shows them or
// hands them to a screen reader: Chinese from the catalogue the program
// carries, whatever Qt's translations folder holds.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringList>
#include <functional>
#include <string>

#include "app/qt_chinese_texts.h"
#include "support/session_fixture.h"

namespace kadrimo {
namespace {

class QtTextsTest : public testing::SessionFixture<> {
 protected:
  const QtChineseTexts qt_texts_;
};

QString ActionName(QWidget* control, const QString& action) {
  return QAccessible::queryAccessibleInterface(control)->actionInterface()->localizedActionName(
      action);
}

QString ActionDescription(QWidget* control, const QString& action) {
  return QAccessible::queryAccessibleInterface(control)
      ->actionInterface()
      ->localizedActionDescription(action);
}

TEST_F(QtTextsTest, WhatTheWindowShowsOrTellsAScreenReaderIsChinese) {
  ASSERT_TRUE(qt_texts_.Installed());
  QPushButton* button = Form().Command(1);
  QComboBox* box = Form().Combo(1);
  QMessageBox message(QMessageBox::Warning, "", "", QMessageBox::Ok, &Form());
  const struct {
    const char* what;
    QString shown;
    QString expected;
  } cases[] = {
      {"the message box's button", message.button(QMessageBox::Ok)->text(), "确定"},
      {"a button's action", ActionName(button, QAccessibleActionInterface::pressAction()), "按下"},
      {"a button's focus action", ActionName(button, QAccessibleActionInterface::setFocusAction()),
       "设置焦点"},
      {"an entry box's list action",
       ActionDescription(box, QAccessibleActionInterface::showMenuAction()), "打开组合框弹出选单"},
      {"the role name of a button on AT-SPI",
       QCoreApplication::translate("QSpiAccessibleBridge", "push button"), "按下按钮"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;
}

// The scroll bar's menu runs a loop of its own until it closes: the menu is
// read and closed from within that loop.
TEST_F(QtTextsTest, TheTranscriptsScrollBarMenuIsChinese) {
  QScrollBar* bar = Form().Text1()->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  QStringList items;
  QTimer reader;
  QObject::connect(&reader, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    reader.stop();
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) items << action->text();
    }
    menu->close();
  });
  reader.start(0);
  const QPoint at = bar->mapTo(&Form(), bar->rect().center());
  QTest::mouseClick(Form().windowHandle(), Qt::RightButton, {}, at);
  reader.stop();
  const QStringList expected = {"滚动至此", "顶端",     "底部",    "向上翻页",
                                "向下翻页", "向上滚动", "向下滚动"};
  EXPECT_EQ(items, expected);
}

// Qt's folder also holds texts of widgets the game has none of, such as the
// file dialog; the program neither carries nor takes them from there.
TEST_F(QtTextsTest, NoTextComesFromQtsTranslationsFolder) {
  ASSERT_TRUE(qt_texts_.Installed());
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), QString("全选"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString("&Open"));
}

}  // namespace
}  // namespace kadrimo
