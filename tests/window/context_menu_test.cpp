// Right-clicking a box the player types into opens Qt's own context menu, in
// Chinese like the rest of the window, with the catalogue the program installs.
#include <QAction>
#include <QDeadlineTimer>
#include <QMenu>
#include <QStringList>
#include <string>

#include "app/qt_chinese_texts.h"
#include "support/session_fixture.h"

namespace kadrimo {
namespace {

struct BoxCase {
  const char* name;   // the control
  QStringList items;  // the menu's commands, without the & of their mnemonics
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class ContextMenuTest : public testing::SessionFixture<::testing::TestWithParam<BoxCase>> {
 protected:
  // Right-clicks the middle of `target` through the window, as the platform
  // delivers a click, and reads the commands of the menu that opens.
  void RightClick(QWidget* target, QStringList& items) {
    const QPoint at = target->mapTo(&Form(), target->rect().center());
    QTest::mouseClick(Form().windowHandle(), Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
    for (QDeadlineTimer deadline(5000); menu == nullptr && !deadline.hasExpired();) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    ASSERT_NE(menu, nullptr) << "no context menu opened";
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0).remove(u'&');
    }
    menu->close();
  }

  const QtChineseTexts qt_texts_;
};

TEST_P(ContextMenuTest, ShowsQtsCommandsInChinese) {
  ASSERT_TRUE(qt_texts_.Installed()) << "the Chinese texts the program carries";
  const BoxCase& c = GetParam();
  QWidget* control = Form().findChild<QWidget*>(c.name);
  ASSERT_NE(control, nullptr);
  QWidget* target = c.name == std::string("Text1") ? Form().Text1()->viewport()
                                                   : qobject_cast<QComboBox*>(control)->lineEdit();
  QStringList items;
  ASSERT_NO_FATAL_FAILURE(RightClick(target, items));
  EXPECT_EQ(items, c.items);
}

const QStringList kFieldItems = {"撤消(U)", "重做(R)", "剪切(T)", "复制(C)",
                                 "粘贴(P)", "删除",    "全选"};

INSTANTIATE_TEST_SUITE_P(Boxes, ContextMenuTest,
                         ::testing::Values(BoxCase{"Combo1", kFieldItems},
                                           BoxCase{"Combo4", kFieldItems},
                                           BoxCase{"Text1", kFieldItems}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kadrimo
