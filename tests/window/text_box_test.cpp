// The transcript box with long lines: where it wraps, and that a long pasted
// line reads, copies and undoes as any other text.
#include "window/controls/text_box.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/address_space.h"
#include "support/session_fixture.h"
#include "window/controls/entry_box.h"

namespace kadrimo {
namespace {

// Letters with no break opportunity between them, `length` long.
QString Word(int length) {
  QString word;
  for (int i = 0; i < length; ++i) word += QChar(static_cast<char16_t>(u'a' + i * 7 % 26));
  return word;
}

// Long texts are reported by their size and ends, not printed whole.
std::string Size(const QString& text) {
  return std::to_string(text.size()) + " characters, \"" + text.left(8).toStdString() + "…" +
         text.right(8).toStdString() + "\"";
}

QString Repeat(const QString& piece, int times) {
  QString text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct WrapCase {
  const char* name;
  QString text;  // one paragraph
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextBoxWrapTest : public testing::SessionFixture<::testing::TestWithParam<WrapCase>> {
 protected:
  QPlainTextEdit* Box() { return Form().Text1(); }

  qreal LineWidth() { return Box()->viewport()->width() - 2 * Box()->document()->documentMargin(); }

  // How far a line's natural width, which counts the ink of its last glyph
  // past its advance, may reach. On the windows platform, whose advances
  // are not hinted, Qt's own wrap ends cut lines whose last glyph's ink
  // reaches a fraction of a pixel past the width, into the document's
  // margin, where it is drawn whole.
  qreal InkReach() {
    const bool windows = QGuiApplication::platformName() == "windows";
    return LineWidth() + (windows ? Box()->document()->documentMargin() : 0);
  }

  // The starts of the box's lines for its first paragraph.
  std::vector<int> BoxLineStarts() {
    const QTextBlock block = Box()->document()->firstBlock();
    Box()->document()->documentLayout()->blockBoundingRect(block);
    std::vector<int> starts;
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      starts.push_back(block.layout()->lineAt(i).textStart());
    }
    return starts;
  }

  // Qt's own word wrap of the text in the box's font at the box's width.
  std::vector<int> QtLineStarts(const QString& text) {
    QTextLayout layout(text, Box()->document()->defaultFont(), Box()->viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(LineWidth());
      starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
  }
};

TEST_P(TextBoxWrapTest, WrapsAsQtsWordWrapDoesAtTheBoxsWidth) {
  const QString text = GetParam().text;
  Box()->setPlainText(text);
  const std::vector<int> starts = BoxLineStarts();
  EXPECT_EQ(starts, QtLineStarts(text));
  ASSERT_GT(starts.size(), 1u) << "the text is wider than the box";
  const QTextLayout* layout = Box()->document()->firstBlock().layout();
  for (std::size_t i = 0; i < starts.size(); ++i) {
    EXPECT_LE(layout->lineAt(static_cast<int>(i)).naturalTextWidth(), InkReach()) << "line " << i;
    // A line that starts inside a word starts where the line before it was full.
    const int start = starts[i];
    if (start == 0 || text.at(start - 1).isSpace() || !text.at(start).isLetter()) continue;
    const QTextLine before = layout->lineAt(static_cast<int>(i) - 1);
    const QString cut = text.mid(before.textStart(), start - before.textStart() + 1);
    EXPECT_GT(QFontMetricsF(Box()->document()->defaultFont()).horizontalAdvance(cut), LineWidth())
        << "line " << i << " starts inside a word that would fit on the line before";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, TextBoxWrapTest,
    ::testing::Values(
        WrapCase{"AnUnbrokenWordIsCutAtTheWidth", Word(3000)},
        WrapCase{"AnUnbrokenRunOfDigitsIsCutAtTheWidth", Repeat("0123456789", 200)},
        WrapCase{"AnUnbrokenWordOfAccentedLettersIsCutAtTheWidth", Repeat("éàüøçñ", 400)},
        WrapCase{"WordsWrapBetweenWords", Repeat("lorem ipsum dolor sit amet ", 40)},
        WrapCase{"ALongWordAmongShortOnesIsCutAndTheShortOnesStayWhole",
                 "ab cd efg " + Word(1000) + " hij kl mnop " + Word(700) + Repeat(" qr st", 30)},
        WrapCase{"AWordJustLongerThanALineMovesToItsOwnLines", Repeat("ab " + Word(60) + " ", 30)},
        WrapCase{"ChineseWrapsBetweenAnyTwoCharacters",
                 Repeat("键入1234正确0数字1次数1请勿空白", 60)}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

class LongPasteTest : public testing::SessionFixture<> {
 protected:
  // Pastes a line of 50,000 characters into `widget`, which has the focus
  // then, and returns the line.
  QString PasteLongLine(QWidget* widget) {
    const QString line = Word(50000);
    QApplication::clipboard()->setText(line);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    return line;
  }
};

TEST_F(LongPasteTest, ALongPastedLineReadsCopiesAndUndoesWhole) {
  QPlainTextEdit* box = Form().Text1();
  const QString line = PasteLongLine(box);
  EXPECT_TRUE(Transcript() == line) << Size(Transcript());
  QApplication::clipboard()->clear();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QApplication::clipboard()->text() == line) << Size(QApplication::clipboard()->text());
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Transcript(), "");
}

TEST_F(LongPasteTest, ALineWrittenAfterALongPasteFollowsItAndTheBoxShowsItsStart) {
  QPlainTextEdit* box = Form().Text1();
  const QString line = PasteLongLine(box);
  box->ensureCursorVisible();
  ASSERT_GT(box->verticalScrollBar()->value(), 0) << "the caret after the paste is far down";
  Click(1);  // all entries blank: a refusal line
  EXPECT_TRUE(Transcript() == line + "请勿空白\n") << Size(Transcript());
  EXPECT_EQ(box->textCursor().position(), 0);
  EXPECT_EQ(box->verticalScrollBar()->value(), 0);
  EXPECT_EQ(box->cursorForPosition(QPoint(0, 0)).position(), 0) << "the first line is shown";
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Transcript() == line + "请勿空白\n") << "the program's line cannot be undone";
}

// A paste of the entry box's limit goes in whole; a longer one is cut there.
TEST_F(LongPasteTest, ALongLinePastedIntoAnEntryBoxReadsBackAndCopiesUpToTheLimit) {
  QLineEdit* field = Form().Combo(3)->lineEdit();
  const QString line = Word(EntryBox::kMaxLength);
  for (const QString& pasted : {line, line + Word(20000)}) {
    QApplication::clipboard()->setText(pasted);
    field->setFocus();
    field->clear();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Form().Combo(3)->currentText() == line) << Size(Form().Combo(3)->currentText());
  }
  QApplication::clipboard()->clear();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QApplication::clipboard()->text() == line) << Size(QApplication::clipboard()->text());
  for (int number : {1, 2, 4}) {
    Form().Combo(number)->lineEdit()->clear();
    QTest::keyClicks(Form().Combo(number)->lineEdit(), QString::number(number));
  }
  Click(1);
  EXPECT_EQ(Transcript(), "请在每个框内输入0`9的整数。\n");
  EXPECT_TRUE(Form().Combo(3)->currentText() == line) << "a refused guess keeps its entries";
}

// What a desktop's clipboard may hand over when nothing usable is on it.
enum class Clipboard {
  kCleared,     // nothing was ever copied, or the owner went away
  kFormatLess,  // an owner that offers no format at all
  kRefused,     // an owner that names formats and hands over nothing
};

// Formats named, nothing given, as an owner that refuses every request.
class RefusingMimeData : public QMimeData {
 public:
  QStringList formats() const override { return {"text/markdown", "text/plain"}; }
  bool hasFormat(const QString& format) const override { return formats().contains(format); }

 protected:
  QVariant retrieveData(const QString&, QMetaType) const override { return {}; }
};

void Offer(Clipboard clipboard) {
  QClipboard* board = QApplication::clipboard();
  if (clipboard == Clipboard::kCleared) board->clear();
  if (clipboard == Clipboard::kFormatLess) board->setMimeData(new QMimeData);
  if (clipboard == Clipboard::kRefused) board->setMimeData(new RefusingMimeData);
}

struct EmptyPasteCase {
  std::string name;
  Clipboard clipboard;
  int box;  // 1 to 4: the entry boxes; 0: Text1
};

void PrintTo(const EmptyPasteCase& c, std::ostream* os) { *os << c.name; }

class EmptyPasteTest : public testing::SessionFixture<::testing::TestWithParam<EmptyPasteCase>> {
 protected:
  // The box's own editor, holding `text`.
  QWidget* Editor(const QString& text) {
    const int box = GetParam().box;
    if (box == 0) {
      Form().Text1()->setPlainText(text);
      return Form().Text1();
    }
    Form().Combo(box)->setEditText(text);
    return Form().Combo(box)->lineEdit();
  }

  QString Held() {
    const int box = GetParam().box;
    return box == 0 ? Form().Text1()->toPlainText() : Form().Combo(box)->currentText();
  }
};

// Qt 6.4's text control reads the first format without looking whether
// there is one; a paste of nothing must bring nothing and keep the text.
TEST_P(EmptyPasteTest, APasteOfNothingLeavesTheBoxAsItWas) {
  QWidget* editor = Editor("7");
  Offer(GetParam().clipboard);
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Held(), "7");
}

// Each clipboard into each box: Text1 and Combo1 to Combo4.
std::vector<EmptyPasteCase> EmptyPasteCases() {
  const std::pair<const char*, Clipboard> clipboards[] = {{"Cleared", Clipboard::kCleared},
                                                          {"FormatLess", Clipboard::kFormatLess},
                                                          {"Refused", Clipboard::kRefused}};
  std::vector<EmptyPasteCase> cases;
  for (const auto& [name, clipboard] : clipboards) {
    cases.push_back({std::string(name) + "IntoText1", clipboard, 0});
    for (int box = 1; box <= 4; ++box)
      cases.push_back({std::string(name) + "IntoCombo" + std::to_string(box), clipboard, box});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Clipboards, EmptyPasteTest, ::testing::ValuesIn(EmptyPasteCases()),
                         [](const ::testing::TestParamInfo<EmptyPasteCase>& info) {
                           return info.param.name;
                         });

#if defined(_WIN32)

// Windows sets no address-space limit on a process: Text1 has room beyond
// any memory, and a paste longer than any room an 80 MiB limit would leave goes
// in whole, with no message.
TEST_F(LongPasteTest, OnWindowsAnyPasteHasRoomAndAMillionCharactersGoInWithNoMessage) {
  auto* box = static_cast<TextBox*>(Form().Text1());
  EXPECT_GT(box->PasteRoom(), std::numeric_limits<qsizetype>::max() / 2)
      << "room beyond what any memory holds";
  const QString line = Word(1'000'000);
  QApplication::clipboard()->setText(line);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->findChild<QMessageBox*>(), nullptr) << "a refusal was shown";
  EXPECT_TRUE(Transcript() == line) << Size(Transcript());
}

// Under an address-space limit, set in a child since it would bind the rest
// of the run: a paste Text1 has no room for is refused with a message that
// gives its length, the transcript keeps its text, and the program's next
// line shows; a paste within the room goes in. Not in a sanitizer build:
// its shadow memory admits no address-space limit.
#elif !defined(__SANITIZE_ADDRESS__)
using TextBoxRoomDeathTest = LongPasteTest;

// Sets the soft address-space limit 80 MiB beyond what the process maps;
// says what went wrong, or nothing.
std::string LimitTo80MiBBeyondWhatIsMapped() {
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  limit.rlim_cur = pages * 4096 + (std::uint64_t{80} << 20);
  if (setrlimit(RLIMIT_AS, &limit) != 0) return "setrlimit: " + std::string(std::strerror(errno));
  return {};
}

// What went wrong, or nothing. The refusal's message maps more of its own,
// so the limit is set again before the paste within the room.
std::string PasteBeyondAndWithinTheRoom(Form1& form, const std::function<void()>& guess) {
  if (AddressSpaceLeft()) return "an address-space limit was set before the test";
  if (std::string broken = LimitTo80MiBBeyondWhatIsMapped(); !broken.empty()) return broken;
  auto* box = static_cast<TextBox*>(form.Text1());
  const qsizetype room = box->PasteRoom();
  if (room <= 0 || room > 1'000'000) {
    return "room for " + std::to_string(room) + " characters, not 1 to 1,000,000";
  }
  QApplication::clipboard()->setText(Word(2'000'000));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  auto* message = box->findChild<QMessageBox*>();
  const QString told = message != nullptr ? message->text() : QString();
  if (message != nullptr) message->done(QMessageBox::Ok);
  if (!box->document()->isEmpty()) {
    return "2,000,000 characters went into a room for " + std::to_string(room);
  }
  if (!told.contains(QLocale().toString(2'000'000))) {
    return "the refusal does not give the paste's length: \"" + told.toStdString() + "\"";
  }
  guess();  // all entries blank: a refusal line
  if (box->toPlainText() != "请勿空白\n") {
    return "after the refusal a guess left \"" + box->toPlainText().toStdString() + "\"";
  }
  if (std::string broken = LimitTo80MiBBeyondWhatIsMapped(); !broken.empty()) return broken;
  const qsizetype half = box->PasteRoom() / 2;
  QApplication::clipboard()->setText(Word(static_cast<int>(half)));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  if (half <= 0 || box->toPlainText().size() <= half) {
    return "a paste of " + std::to_string(half) + " characters, half the room, left " +
           std::to_string(box->toPlainText().size()) + " characters";
  }
  return {};
}

// The child's verdict on stderr, where the death test reads it.
[[noreturn]] void EndWith(const std::string& broken) {
  std::fprintf(stderr, "%s\n",
               broken.empty() ? "refused beyond the room, pasted within it" : broken.c_str());
  std::exit(broken.empty() ? 0 : 1);
}

TEST_F(TextBoxRoomDeathTest, APasteBeyondTheRoomIsRefusedWithAMessageAndTheNextLineShows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(EndWith(PasteBeyondAndWithinTheRoom(Form(), [this] { Click(1); })),
              ::testing::ExitedWithCode(0), "refused beyond the room, pasted within it");
}
#endif

}  // namespace
}  // namespace kadrimo
