// Cost of one guess through the real window, with the transcript at a given
// size, and of the frame that shows it; against it, what replacing the whole
// text of the box costs. Sizes are bytes of UTF-16 text, as the box holds it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <string>

#include "support/scripted_random_source.h"
#include "window/game_session.h"
#include "window/widget_board.h"

namespace kadrimo {
namespace {

constexpr std::int64_t kTenKilobytes = 10 * 1024;
constexpr std::int64_t kOneMegabyte = 1024 * 1024;
// Each wrong guess adds one line of about 40 bytes. Refilled once the guesses
// have added about 6 % of its size (every 16 guesses at 10 KB), a transcript
// stays near its size, and the untimed refills, which replace the whole text,
// do not swamp the run at 1 MB.
constexpr std::int64_t kLineBytes = 40;
std::int64_t RefillEvery(std::int64_t bytes) {
  return std::max<std::int64_t>(16, bytes * 6 / 100 / kLineBytes);
}

char16_t Digit(int value) { return static_cast<char16_t>(u'0' + value % 10); }

// Whole guess lines, as the rules write them, up to `bytes` of UTF-16 text.
std::u16string GuessLines(std::int64_t bytes) {
  const auto units = static_cast<std::size_t>(bytes / 2);
  std::u16string text;
  text.reserve(units);
  for (int n = 1;; ++n) {
    std::u16string line = u"键入";
    for (int step : {0, 3, 5, 7}) line += Digit(n + step);
    line += u"正确";
    line += Digit(n % 3);
    line += u"数字";
    line += Digit(n % 5);
    line += u"次数";
    for (char c : std::to_string(n)) line += static_cast<char16_t>(c);
    line += u"\r\n";
    if (text.size() + line.size() > units) return text;
    text += line;
  }
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  std::int64_t Count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count_;
    return false;
  }

 private:
  std::int64_t count_ = 0;
};

// The game's window on screen with a wrong guess typed in and a transcript
// of `bytes`. Refill() writes the transcript through a Board on the same
// widgets, then submits once so the session's own adapter has read it.
class GuessRig {
 public:
  explicit GuessRig(std::int64_t bytes)
      : random_({{5, 0, 7, 2}}),
        session_(random_),
        filler_(session_.Window()),
        transcript_(GuessLines(bytes)) {
    session_.Start();
    const char digits[] = "1234";
    for (int i = 0; i < 4; ++i) {
      QLineEdit* field = session_.Window().Combo(i + 1)->lineEdit();
      field->selectAll();
      QTest::keyClicks(field, QString(QChar(digits[i])));
    }
    Refill();
  }

  // The score falls to 0 and stays there, so every guess takes one path.
  void Refill() {
    filler_.SetTranscript(transcript_);
    Click();
    // The clock's ticks would land in some frames; once stopped, only the
    // round's first guess would start it.
    session_.Window().Timer1()->stop();
    QApplication::processEvents();
  }

  void Click() { QTest::mouseClick(session_.Window().Command(1), Qt::LeftButton); }
  Form1& Window() { return session_.Window(); }

 private:
  testing::ScriptedRandomSource random_;
  GameSession session_;
  WidgetBoard filler_;
  std::u16string transcript_;
};

// How far a guess goes: the button's clicked signal alone (the operation and
// the transcript adapter); the press and release that a player's click
// delivers, each of which repaints the button at once (the frame of the guess
// before is drawn untimed, or the press would draw it); or that click and the
// frame the event loop then draws to show the guess.
enum class Reach { kClickedSignal, kMouseClick, kMouseClickAndFrame };

void BM_Guess(benchmark::State& state, Reach reach) {
  GuessRig rig(state.range(0));
  PaintCounter text_paints(rig.Window().Text1()->viewport());
  const std::int64_t refill_every = RefillEvery(state.range(0));
  std::int64_t paints = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    if (++n % refill_every == 0) {
      state.PauseTiming();
      rig.Refill();
      state.ResumeTiming();
    }
    if (reach == Reach::kMouseClick) {
      state.PauseTiming();
      QApplication::processEvents();  // the last guess's frame
      state.ResumeTiming();
    }
    const std::int64_t before = text_paints.Count();
    if (reach == Reach::kClickedSignal) {
      rig.Window().Command(1)->click();
    } else {
      rig.Click();
    }
    if (reach == Reach::kMouseClickAndFrame) QApplication::processEvents();
    paints += text_paints.Count() - before;
  }
  // Paints of the transcript's viewport inside the timed part, per guess.
  state.counters["text_paints"] =
      benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
  state.counters["box_bytes"] =
      static_cast<double>(rig.Window().Text1()->document()->characterCount() * 2);
}
BENCHMARK_CAPTURE(BM_Guess, clicked_signal, Reach::kClickedSignal)
    ->ArgName("bytes")
    ->Arg(kTenKilobytes)
    ->Arg(kOneMegabyte)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Guess, mouse_click, Reach::kMouseClick)
    ->ArgName("bytes")
    ->Arg(kTenKilobytes)
    ->Arg(kOneMegabyte)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Guess, mouse_click_and_frame, Reach::kMouseClickAndFrame)
    ->ArgName("bytes")
    ->Arg(kTenKilobytes)
    ->Arg(kOneMegabyte)
    ->Unit(benchmark::kMicrosecond);

// What an adapter that sets the whole text on every write would pay.
void BM_SetPlainText(benchmark::State& state) {
  GuessRig rig(kTenKilobytes);
  QPlainTextEdit* box = rig.Window().Text1();
  const bool frame = state.range(1) != 0;
  // Line ends as the document keeps them, as the real adapter hands them over.
  const QString text = QString::fromStdU16String(GuessLines(state.range(0)))
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QString other = text.chopped(1) + u'x';  // no write ever repeats the last
  std::int64_t n = 0;
  for (auto _ : state) {
    box->setPlainText(++n % 2 == 0 ? text : other);
    if (frame) QApplication::processEvents();
  }
}
BENCHMARK(BM_SetPlainText)
    ->ArgNames({"bytes", "frame"})
    ->ArgsProduct({{kTenKilobytes, kOneMegabyte}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kadrimo
