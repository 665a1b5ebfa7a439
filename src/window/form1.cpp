#include "window/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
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

#include "window/controls/caption_label.h"
#include "window/controls/command_button.h"
#include "window/controls/entry_box.h"
#include "window/controls/text_box.h"
#include "window/look/control_table.h"
#include "window/look/game_icon.h"
#include "window/look/pixel_geometry.h"
#include "window/look/readable_colours.h"
#include "window/look/song_face.h"
#include "window/speech/accessible_factory.h"
#include "window/speech/announcer.h"

namespace kadrimo {
namespace {

QString FromUtf16(const char16_t* text) { return QString::fromUtf16(text); }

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

// The system side of each control follows the application palette.
void ApplyColours(QWidget* control, const ControlRow& row) {
  const ControlColours colours = ReadableColours(row, QApplication::palette());
  QPalette palette = control->palette();
  const ColourRoles roles = PaintedRoles(row.kind);
  palette.setColor(roles.background, colours.background);
  palette.setColor(roles.foreground, colours.foreground);
  control->setPalette(palette);
}

// Orca names an editable combo box only after the label whose buddy it is,
// never after its accessible name; the label stays hidden.
void AddHiddenNameLabel(QComboBox* combo, const QString& name) {
  auto* label = new QLabel(name, combo->parentWidget());
  label->setObjectName(combo->objectName() + "Name");
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(combo);
  label->hide();
}

QFont RowFont(const ControlRow& row) { return SongFont(PointsToPixels(row.points), row.bold); }

void ApplyLook(QWidget* control, const ControlRow& row) {
  control->setObjectName(QString::fromUtf8(row.name));
  control->setGeometry(TwipsToPixels(row.left, row.top, row.width, row.height));
  control->setFont(RowFont(row));
  ApplyColours(control, row);
  if (row.description == nullptr) return;
  const QString description = FromUtf16(row.description);
  if (row.kind == ControlKind::kLabel) {
    control->setAccessibleDescription(description);  // its name stays its caption
    return;
  }
  control->setAccessibleName(description);
  // An entry box's field holds the focus, so a screen reader names the field.
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->lineEdit()->setAccessibleName(description);
    AddHiddenNameLabel(combo, description);
  }
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFactory();
  RegisterSongFaceSubstitutes();
  setObjectName("Form1");
  setWindowTitle(FromUtf16(kWindowTitle));
  ApplyBackground();
  resize(kClientWidth, kClientHeight);
  // An entry box lays out its field's first text in the application's font,
  // then in the font the field inherits, before the field takes the box's own.
  // While the controls are built both are one of the table's, so start-up
  // never loads the system's UI face (in a Chinese locale a CJK collection of
  // some 20 MB) for text nobody sees. Qt's own menus still get the system's
  // font, as it was at start-up.
  const QFont system_font = QApplication::font();
  const ControlRow& first = ControlTable().front();
  setFont(SongFont(PointsToPixels(first.points), first.bold));
  QApplication::setFont(font());
  // Created from the bottom of the stacking order up: a later sibling lies above.
  for (const ControlRow& row : ControlTable() | std::views::reverse) {
    ApplyLook(CreateControl(row), row);
  }
  QApplication::setFont(system_font);
  auto* timer = new QTimer(this);
  timer->setObjectName("Timer1");
  timer->setInterval(kTimerInterval);
  timer->setTimerType(Qt::PreciseTimer);
  announcer_ = new Announcer(this);
  ChainTabOrder();
  Command(1)->setFocus();
  QCoreApplication::instance()->installEventFilter(this);
}

// Nothing shows the icon before the window is drawn, so it is read and set
// once the first frame is out rather than delaying it.
bool Form1::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !icon_queued_) {
    icon_queued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { setWindowIcon(GameIcon()); }, Qt::QueuedConnection);
  }
  return QWidget::event(event);
}

void Form1::ApplyBackground() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ResolveColour(kButtonFace, QApplication::palette()));
  setPalette(palette);
}

// Qt tells the application object, not a top-level widget, of a new
// application palette. Setting the controls' palettes sends them palette
// events of their own, which this does not watch, so it cannot recurse.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() &&
      event->type() == QEvent::ApplicationPaletteChange) {
    ApplyBackground();
    for (const ControlRow& row : ControlTable()) {
      if (auto* control = findChild<QWidget*>(row.name)) ApplyColours(control, row);
    }
  }
  return QWidget::eventFilter(watched, event);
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

// The boxes take their own font before their text, so that text is laid out
// once, in it.
QWidget* Form1::CreateEntryBox(const ControlRow& row) {
  auto* combo = new EntryBox(this);
  combo->setFont(RowFont(row));
  combo->setEditText(FromUtf16(row.text));
  return combo;
}

QWidget* Form1::CreateTextBox(const ControlRow& row) {
  auto* box = new TextBox(this);
  box->setFont(RowFont(row));
  box->setPlainText(FromUtf16(row.text));
  box->SetPasteRefusal(FromUtf16(kPasteRefusal));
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

Announcer* Form1::Announcements() const { return announcer_; }

}  // namespace kadrimo
