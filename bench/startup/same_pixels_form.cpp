// The floor for the game's start-up: the same window, pixel for pixel, built
// the plain way. It makes the 33 controls from the control table with the
// window's own control classes, captions, Song face, geometry and colours,
// and nothing else: no clock, announcer, accessibility factory, Qt
// translation or icon. The rules only open a round on it, for the cells the
// game shows at start (the tries count "0" is not in the table). The game
// should start no slower than this.
// With KADRIMO_PROBE_EXIT set it ends at its first frame like the game's
// probe (first_frame_exit.h); without it, it stays open for first_frame_client.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <ranges>
#include <string>

#include "first_frame_exit.h"
#include "platform/random_source.h"
#include "rules/game.h"
#include "window/controls/caption_label.h"
#include "window/controls/command_button.h"
#include "window/controls/entry_box.h"
#include "window/controls/text_box.h"
#include "window/look/control_table.h"
#include "window/look/pixel_geometry.h"
#include "window/look/readable_colours.h"
#include "window/look/song_face.h"

namespace {

using kadrimo::ControlKind;
using kadrimo::ControlRow;

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

QWidget* Label(const ControlRow& row, QWidget* form) {
  auto* label = new kadrimo::CaptionLabel(Text(row.text), form);
  label->setTextFormat(Qt::PlainText);
  const Qt::Alignment across = row.align == kadrimo::Align::kRight    ? Qt::AlignRight
                               : row.align == kadrimo::Align::kCentre ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
  label->setAlignment(Qt::AlignTop | across);
  label->setWordWrap(true);
  label->setAutoFillBackground(true);
  return label;
}

QWidget* Control(const ControlRow& row, QWidget* form) {
  switch (row.kind) {
    case ControlKind::kLabel:
      return Label(row, form);
    case ControlKind::kEntryBox: {
      auto* box = new kadrimo::EntryBox(form);
      box->setEditText(Text(row.text));
      return box;
    }
    case ControlKind::kTextBox: {
      auto* box = new kadrimo::TextBox(form);
      box->setPlainText(Text(row.text));
      return box;
    }
    case ControlKind::kButton:
      return new kadrimo::CommandButton(Text(row.text), form);
  }
  return nullptr;
}

QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes the rules' opening cells and texts straight into the form's controls.
class FormBoard : public kadrimo::Board {
 public:
  explicit FormBoard(QWidget& form) : form_(form) {}
  void SetCell(kadrimo::Cell cell, std::u16string_view text) override {
    const std::string_view name = kadrimo::CellName(cell);
    form_.findChild<QLabel*>(QString::fromUtf8(name.data(), qsizetype(name.size())))
        ->setText(Q(text));
  }
  std::u16string Transcript() const override { return {}; }
  void SetTranscript(std::u16string_view text) override {
    form_.findChild<QPlainTextEdit*>()->setPlainText(Q(text));
  }
  std::u16string EntryText(kadrimo::Entry) const override { return {}; }
  void SetEntryText(kadrimo::Entry entry, std::u16string_view text) override {
    form_.findChild<QComboBox*>(QString("Combo%1").arg(kadrimo::Index(entry) + 1))
        ->setEditText(Q(text));
  }
  void SetClockEnabled(bool) override {}

 private:
  QWidget& form_;
};

void Paint(QWidget* control, const ControlRow& row) {
  const kadrimo::ControlColours colours = kadrimo::ReadableColours(row, QApplication::palette());
  QPalette palette = control->palette();
  const bool label = row.kind == ControlKind::kLabel;
  const bool button = row.kind == ControlKind::kButton;
  palette.setColor(label    ? QPalette::Window
                   : button ? QPalette::Button
                            : QPalette::Base,
                   colours.background);
  palette.setColor(label    ? QPalette::WindowText
                   : button ? QPalette::ButtonText
                            : QPalette::Text,
                   colours.foreground);
  control->setPalette(palette);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (qEnvironmentVariableIsSet("KADRIMO_PROBE_EXIT"))
    app.installEventFilter(new kadrimo::bench::FirstFrameExit(&app));
  kadrimo::RegisterSongFaceSubstitutes();
  QWidget form;
  QPalette background = form.palette();
  background.setColor(QPalette::Window,
                      kadrimo::ResolveColour(kadrimo::kButtonFace, QApplication::palette()));
  form.setPalette(background);
  form.resize(kadrimo::kClientWidth, kadrimo::kClientHeight);
  for (const ControlRow& row : kadrimo::ControlTable() | std::views::reverse) {
    QWidget* control = Control(row, &form);
    control->setObjectName(QString::fromUtf8(row.name));
    control->setGeometry(kadrimo::TwipsToPixels(row.left, row.top, row.width, row.height));
    control->setFont(kadrimo::SongFont(kadrimo::PointsToPixels(row.points), row.bold));
    Paint(control, row);
    if (row.kind == ControlKind::kLabel) control->setFocusPolicy(Qt::NoFocus);
    if (row.name == std::string_view("Command1")) control->setFocus();
  }
  FormBoard board(form);
  kadrimo::RandomSource random;
  kadrimo::Game(board, random).LoadGame();
  form.show();
  return QApplication::exec();
}
