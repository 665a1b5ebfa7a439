// One unbroken line pasted by the player through Ctrl+V into the transcript
// box or into an entry box's field, and the guesses after it, through the real
// window on Qt's offscreen platform. Each timed step ends with the frame that
// shows it. Sizes are bytes of UTF-16 text, as the boxes hold it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdint>

#include "support/scripted_random_source.h"
#include "window/game_session.h"

namespace kadrimo {
namespace {

constexpr std::int64_t kOneMegabyte = 1024 * 1024;
constexpr std::int64_t kFourMegabytes = 4 * kOneMegabyte;

// Letters and digits with no space and no break opportunity between them.
QString UnbrokenLine(std::int64_t bytes) {
  QString text(static_cast<qsizetype>(bytes / 2), QChar(u'x'));
  for (qsizetype i = 0; i < text.size(); i += 7)
    text[i] = QChar(static_cast<char16_t>(u'a' + i % 26));
  return text;
}

// Where the player pastes: the transcript, with the caret where every write
// leaves it (the start), or the first entry box's field.
enum class Target { kTranscript, kEntryBox };

// The game's window, started as the program starts it, every round's code
// 5 0 7 2; NewRound() sets up the round a paste is made in.
class PasteRig {
 public:
  PasteRig() : random_({{5, 0, 7, 2}}), session_(random_) {
    session_.Start();
    Window().activateWindow();
    (void)QTest::qWaitForWindowActive(&Window());
  }

  // A fresh round; with `guess`, one wrong guess in it.
  void NewRound(bool guess = true) {
    Click(3);
    if (guess) {
      const char digits[] = "1234";
      for (int i = 0; i < 4; ++i) {
        QLineEdit* field = Window().Combo(i + 1)->lineEdit();
        field->selectAll();
        QTest::keyClicks(field, QString(QChar(digits[i])));
      }
      Click(1);
      Window().Timer1()->stop();  // its ticks would land in some frames
    }
    QApplication::processEvents();
  }

  QWidget* Field(Target target) {
    if (target == Target::kTranscript) return Window().Text1();
    return Window().Combo(1)->lineEdit();
  }

  void Paste(Target target) {
    QWidget* field = Field(target);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }

  // A guess as the player clicks it, and the frame that shows it.
  void Guess() {
    Click(1);
    Window().Timer1()->stop();
    QApplication::processEvents();
  }

  void Click(int command) { QTest::mouseClick(Window().Command(command), Qt::LeftButton); }
  Form1& Window() { return session_.Window(); }

 private:
  testing::ScriptedRandomSource random_;
  GameSession session_;
};

void BM_Paste(benchmark::State& state, Target target) {
  PasteRig rig;
  QApplication::clipboard()->setText(UnbrokenLine(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    rig.NewRound();
    state.ResumeTiming();
    rig.Paste(target);
    QApplication::processEvents();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_Paste, transcript, Target::kTranscript)
    ->ArgName("bytes")
    ->Arg(kOneMegabyte)
    ->Arg(kFourMegabytes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Paste, entry_box, Target::kEntryBox)
    ->ArgName("bytes")
    ->Arg(kOneMegabyte)
    ->Arg(kFourMegabytes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Guesses after the paste: each adds a transcript line at the end (with the
// entry box, a refusal, since the field does not hold a digit).
void BM_GuessAfterPaste(benchmark::State& state, Target target) {
  PasteRig rig;
  QApplication::clipboard()->setText(UnbrokenLine(state.range(0)));
  rig.NewRound();
  rig.Paste(target);
  QApplication::processEvents();
  for (auto _ : state) rig.Guess();
}
BENCHMARK_CAPTURE(BM_GuessAfterPaste, transcript, Target::kTranscript)
    ->ArgName("bytes")
    ->Arg(kOneMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_GuessAfterPaste, entry_box, Target::kEntryBox)
    ->ArgName("bytes")
    ->Arg(kOneMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The paste into the transcript of a fresh round, still empty: the guess
// after it adds its line to the pasted paragraph itself, which is laid out
// again whole. Each iteration times the first guess after a new paste.
void BM_FirstGuessAfterPasteIntoEmptyTranscript(benchmark::State& state) {
  PasteRig rig;
  QApplication::clipboard()->setText(UnbrokenLine(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    rig.NewRound(false);
    rig.Paste(Target::kTranscript);
    QApplication::processEvents();
    state.ResumeTiming();
    rig.Guess();
  }
}
BENCHMARK(BM_FirstGuessAfterPasteIntoEmptyTranscript)
    ->ArgName("bytes")
    ->Arg(kOneMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace kadrimo
