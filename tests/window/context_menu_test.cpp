// Right-clicking a box the player types into opens Qt's own context menu, in
// Chinese like the rest of the window, with the catalogue the program installs.
#include <QAction>
#include <QEvent>
#include <QEventLoop>
#include <QMenu>
#include <QStringList>
#include <QTimer>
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

// Waits for the context menu event that a right click brings to a widget:
// Qt delivers it within the click (Qt 6.4) or queues it behind the click.
// Only a missing event meets the guard.
class ContextMenuWait : public QObject {
 public:
  explicit ContextMenuWait(QWidget* target) : target_(target) { target->installEventFilter(this); }

  // Returns once the widget has handled the event; false if none came.
  bool Wait() {
    if (!arrived_) {
      QTimer::singleShot(kGuardMs, &loop_, &QEventLoop::quit);
      loop_.exec();
    }
    return arrived_;
  }

 protected:
  // Seen before the widget handles it: the loop ends once the handling
  // (which opens the menu) is done.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == target_ && event->type() == QEvent::ContextMenu) {
      arrived_ = true;
      loop_.quit();
    }
    return false;
  }

 private:
  static constexpr int kGuardMs = 60'000;
  QWidget* target_;
  QEventLoop loop_;
  bool arrived_ = false;
};

class ContextMenuTest : public testing::SessionFixture<::testing::TestWithParam<BoxCase>> {
 protected:
  // Right-clicks the middle of `target` through the window, as the platform
  // delivers a click, and reads the commands of the menu that opens.
  void RightClick(QWidget* target, QStringList& items) {
    ContextMenuWait wait(target);
    const QPoint at = target->mapTo(&Form(), target->rect().center());
    QTest::mouseClick(Form().windowHandle(), Qt::RightButton, {}, at);
    ASSERT_TRUE(wait.Wait()) << "no context menu event came";
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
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
