// The role, name and description of each kind of control as Qt's own
// accessibility interface gives them, which the platform's bridge hands on
// (AT-SPI on Linux, UI Automation on Windows): a reader can only be as
// right as these.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "support/session_fixture.h"

namespace kadrimo {
namespace {

// Off Unix a reader names an entry box after its label; on AT-SPI after its
// text, and the label comes in through a relation (announcement_test.cpp).
#ifdef Q_OS_UNIX
constexpr bool kBoxNamedByLabel = false;
#else
constexpr bool kBoxNamedByLabel = true;
#endif

struct NameCase {
  const char* control;  // an object name; "Combo2/field" the box's own field
  QAccessible::Role role;
  const char* name;
  const char* description;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.control; }

// One or two of each kind, as the window shows them at the start.
constexpr NameCase kCases[] = {
    {"Command1", QAccessible::Button, "确定", ""},
    {"Command4", QAccessible::Button, "看答案", ""},
    {"Text1", QAccessible::EditableText, "提示信息显示区和打草稿区", ""},
    {"Combo2/field", QAccessible::EditableText, "第二位数字", ""},
    {"Label12", QAccessible::StaticText, "数字不可重复", ""},
    {"Label5", QAccessible::StaticText, "Kadrimo", ""},
    {"Label22", QAccessible::StaticText, "---", "分数"},
    {"Label19", QAccessible::StaticText, "--", "计时秒数"},
};

class AccessibleNameTest : public testing::SessionFixture<::testing::TestWithParam<NameCase>> {
 protected:
  QObject* Control(const std::string& path) {
    const auto slash = path.find('/');
    QWidget* control = Form().findChild<QWidget*>(QString::fromStdString(path.substr(0, slash)));
    if (control == nullptr || slash == std::string::npos) return control;
    auto* box = qobject_cast<QComboBox*>(control);
    return box != nullptr ? box->lineEdit() : nullptr;
  }
};

TEST_P(AccessibleNameTest, EachKindOfControlHasTheRoleNameAndDescriptionAReaderIsGiven) {
  const NameCase& c = GetParam();
  QObject* control = Control(c.control);
  ASSERT_NE(control, nullptr) << "no control " << c.control;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), c.role);
  EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
  EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.description));
}

INSTANTIATE_TEST_SUITE_P(Controls, AccessibleNameTest, ::testing::ValuesIn(kCases));

// The box itself: a combo box, named after its label where the platform's
// readers look for the name there.
using EntryBoxNameTest = testing::SessionFixture<>;

TEST_F(EntryBoxNameTest, AnEntryBoxIsAComboBoxNamedAsThePlatformsReadersExpect) {
  QComboBox* box = Form().Combo(3);
  box->setEditText("6");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::ComboBox);
  EXPECT_EQ(iface->text(QAccessible::Value), "6");
  EXPECT_EQ(iface->text(QAccessible::Name), kBoxNamedByLabel ? QString("第三位数字") : "6");
}

}  // namespace
}  // namespace kadrimo
