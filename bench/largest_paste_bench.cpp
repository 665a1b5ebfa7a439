// Typing inside the largest paste each box takes, through the real window on
// Qt's offscreen platform: an entry box's field holds at most
// EntryBox::kMaxLength characters; Text1 takes what fits in the address
// space the process has left (run this under `ulimit -v` to see a limit's
// figure; without a limit the paste is kUnlimitedPaste characters). Each
// timed key ends with the frame that shows it, so the time per iteration is
// the cost of one key. The process starts as the program does (one malloc
// arena, small pool-thread stacks), so the room Text1 finds is the program's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/random_source.h"
#include "window/controls/entry_box.h"
#include "window/controls/text_box.h"
#include "window/game_session.h"

namespace kadrimo {
namespace {

constexpr qsizetype kUnlimitedPaste = 4 * 1024 * 1024;

// Bytes the process maps now (the first field of /proc/self/statm, in pages).
double MappedBytes() {
  std::uint64_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return static_cast<double>(pages) * 4096;
}

QString Digits(qsizetype length) {
  QString text(length, QChar(u'7'));
  for (qsizetype i = 0; i < length; i += 5) text[i] = QChar(static_cast<char16_t>(u'0' + i % 10));
  return text;
}

class Rig {
 public:
  Rig() : random_([] { return std::uint64_t{42}; }), session_(random_) {
    session_.Start();
    session_.Window().Timer1()->stop();
    session_.Window().activateWindow();
    (void)QTest::qWaitForWindowActive(&session_.Window());
  }

  // Pastes `text` with Ctrl+V into `field`, with the frame that shows it.
  template <typename Field>
  void Paste(Field* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
  }

  // One key and the frame that shows it: on even `n` a digit typed, on odd
  // `n` its undoing by Backspace, so the text keeps its length.
  static void Key(QWidget* field, std::int64_t n) {
    QTest::keyClick(field, n % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
    QApplication::processEvents();
  }

  Form1& Window() { return session_.Window(); }

 private:
  RandomSource random_;
  GameSession session_;
};

void BM_KeyInsideAFullEntryBox(benchmark::State& state) {
  Rig rig;
  QLineEdit* field = rig.Window().Combo(1)->lineEdit();
  rig.Paste(field, Digits(EntryBox::kMaxLength + 10000));
  state.counters["chars_held"] = static_cast<double>(field->text().size());
  field->setCursorPosition(static_cast<int>(field->text().size() / 2));
  QTest::keyClick(field, Qt::Key_Backspace);  // room for the digit typed
  std::int64_t n = 0;
  for (auto _ : state) Rig::Key(field, n++);
}
BENCHMARK(BM_KeyInsideAFullEntryBox)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_KeyInsideTheLargestTranscriptPaste(benchmark::State& state) {
  Rig rig;
  auto* box = static_cast<TextBox*>(rig.Window().Text1());
  box->setFocus();
  box->selectAll();
  // The clipboard's copy of the text takes room too: shrink it until it fits.
  qsizetype room = std::min(box->PasteRoom(), kUnlimitedPaste);
  const double before = MappedBytes();
  while (true) {
    QApplication::clipboard()->setText(Digits(room));
    const qsizetype left = box->PasteRoom();
    if (left >= room) break;
    room = left;
  }
  rig.Paste(box, QApplication::clipboard()->text());
  const double grown = MappedBytes() - before;
  const qsizetype held = box->document()->characterCount();
  QTextCursor middle(box->document());
  middle.setPosition(static_cast<int>(held / 2));
  box->setTextCursor(middle);
  std::int64_t n = 0;
  for (auto _ : state) Rig::Key(box, n++);
  state.counters["room"] = static_cast<double>(room);
  state.counters["chars_held"] = static_cast<double>(held);
  state.counters["mapped_per_char"] = grown / static_cast<double>(std::max<qsizetype>(room, 1));
}
BENCHMARK(BM_KeyInsideTheLargestTranscriptPaste)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kadrimo
