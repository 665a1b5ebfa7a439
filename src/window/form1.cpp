#include "window/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <ranges>
#include <vector>

#include "window/caption_label.h"
#include "window/command_button.h"
#include "window/control_table.h"
#include "window/entry_box.h"
#include "window/pixel_geometry.h"
#include "window/song_face.h"
#include "window/text_box.h"

namespace kadrimo {
namespace {

QString FromUtf16(const char16_t* text) { return QString::fromUtf16(text); }

QColor Resolve(ColourRef ref, const QPalette& system) {
  switch (ref) {
    case kButtonFace:
      return system.color(QPalette::Button);
    case kButtonText:
      return system.color(QPalette::ButtonText);
    case kWindowBack:
      return system.color(QPalette::Base);
    case kWindowText:
      return system.color(QPalette::Text);
    default:
      return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
  }
}

// Background and text roles that each kind of control paints with.
std::pair<QPalette::ColorRole, QPalette::ColorRole> Roles(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
      return {QPalette::Window, QPalette::WindowText};
    case ControlKind::kButton:
      return {QPalette::Button, QPalette::ButtonText};
    default:
      return {QPalette::Base, QPalette::Text};
  }
}

Qt::Alignment HorizontalAlignment(Align align) {
  switch (align) {
    case Align::kRight:
      return Qt::AlignRight;
    case Align::kCentre:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

void ApplyLook(QWidget* control, const ControlRow& row) {
  control->setObjectName(QString::fromUtf8(row.name));
  control->setGeometry(TwipsToPixels(row.left, row.top, row.width, row.height));
  control->setFont(SongFont(PointsToPixels(row.points), row.bold));
  const QPalette system = QApplication::palette();
  QPalette palette = control->palette();
  const auto [back, fore] = Roles(row.kind);
  palette.setColor(back, Resolve(row.background, system));
  palette.setColor(fore, Resolve(row.foreground, system));
  control->setPalette(palette);
  if (row.description == nullptr) return;
  const QString description = FromUtf16(row.description);
  if (row.kind == ControlKind::kLabel) {
    control->setAccessibleDescription(description);  // its name stays its caption
    return;
  }
  control->setAccessibleName(description);
  // An entry box's field holds the focus, so a screen reader names the field.
  if (auto* combo = qobject_cast<QComboBox*>(control))
    combo->lineEdit()->setAccessibleName(description);
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  RegisterSongFaceSubstitutes();
  setObjectName("Form1");
  setWindowTitle(FromUtf16(kWindowTitle));
  setWindowIcon(QIcon(":/kadrimo/kadrimo-128.png"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  setPalette(palette);
  resize(kClientWidth, kClientHeight);
  // Created from the bottom of the stacking order up: a later sibling lies above.
  for (const ControlRow& row : ControlTable() | std::views::reverse) {
    ApplyLook(CreateControl(row), row);
  }
  auto* timer = new QTimer(this);
  timer->setObjectName("Timer1");
  timer->setInterval(kTimerInterval);
  timer->setTimerType(Qt::PreciseTimer);
  ChainTabOrder();
  Command(1)->setFocus();
}

QWidget* Form1::CreateControl(const ControlRow& row) {
  switch (row.kind) {
    case ControlKind::kLabel:
      return CreateLabel(row);
    case ControlKind::kEntryBox:
      return CreateEntryBox(row);
    case ControlKind::kTextBox:
      return CreateTextBox(row);
    case ControlKind::kButton:
      return CreateButton(row);
  }
  return nullptr;
}

QWidget* Form1::CreateLabel(const ControlRow& row) {
  auto* label = new CaptionLabel(FromUtf16(row.text), this);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignTop | HorizontalAlignment(row.align));
  label->setWordWrap(true);
  label->setAutoFillBackground(true);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

QWidget* Form1::CreateEntryBox(const ControlRow& row) {
  auto* combo = new EntryBox(this);
  combo->setEditText(FromUtf16(row.text));
  return combo;
}

QWidget* Form1::CreateTextBox(const ControlRow& row) {
  auto* box = new TextBox(this);
  box->setPlainText(FromUtf16(row.text));
  return box;
}

QWidget* Form1::CreateButton(const ControlRow& row) {
  return new CommandButton(FromUtf16(row.text), this);
}

// Labels hold tab indexes too but never take the focus.
void Form1::ChainTabOrder() {
  std::vector<const ControlRow*> order;
  for (const ControlRow& row : ControlTable()) {
    if (row.kind != ControlKind::kLabel) order.push_back(&row);
  }
  std::ranges::sort(order, {}, &ControlRow::tab_index);
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(findChild<QWidget*>(order[i - 1]->name), findChild<QWidget*>(order[i]->name));
  }
}

QLabel* Form1::Label(std::string_view name) const {
  return findChild<QLabel*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

QComboBox* Form1::Combo(int number) const {
  return findChild<QComboBox*>(QString("Combo%1").arg(number));
}

QPushButton* Form1::Command(int number) const {
  return findChild<QPushButton*>(QString("Command%1").arg(number));
}

QPlainTextEdit* Form1::Text1() const { return findChild<QPlainTextEdit*>("Text1"); }

QTimer* Form1::Timer1() const { return findChild<QTimer*>("Timer1"); }

}  // namespace kadrimo
