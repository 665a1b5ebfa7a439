/*
 * Drives a transcript wrapper over a real text box and checks both sides: the text handed back
 * with CR LF line ends, and what the widget itself shows. Programmatic writes go through the
 * wrapper, while typing, caret moves and undo go straight to the widget. The two share one
 * document, so each read must reflect both sources in order.
 */
#include "window/transcript_text.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "window/controls/text_box.h"

namespace kadrimo {
namespace {

class TranscriptTextTest : public ::testing::Test {
 protected:
  // box_ keeps working on edit_, so edit_ has to stay declared first: members are built in
  // declaration order and destroyed in reverse.
  TranscriptTextTest() : box_(&edit_) { edit_.resize(377, 353); }

  TextBox edit_;
  TranscriptText box_;
};

TEST_F(TranscriptTextTest, LineEndsAreCrLfForTheRulesAndLineBreaksInTheBox) {
  box_.SetText(u"one\r\ntwo\r\n");
  EXPECT_EQ(edit_.toPlainText(), "one\ntwo\n");
  // Two line ends make three blocks, the last one empty.
  EXPECT_EQ(edit_.document()->blockCount(), 3);
  EXPECT_EQ(box_.Text(), u"one\r\ntwo\r\n");
}

TEST_F(TranscriptTextTest, ThePlayersTypingReadsBackExactlyWithCrLf) {
  box_.SetText(u"line\r\n");
  edit_.moveCursor(QTextCursor::End);
  QTest::keyClicks(&edit_, "a b");
  QTest::keyClick(&edit_, Qt::Key_Return);
  QTest::keyClick(&edit_, Qt::Key_Return, Qt::ShiftModifier);  // a line break inside a paragraph
  // Qt's toPlainText() turns U+00A0 into an ordinary space, so a Text() built on it alone would
  // fail here.
  edit_.insertPlainText(QString(QChar(0x00A0)));
  EXPECT_EQ(box_.Text(), u"line\r\na b\r\n\r\n\u00A0");
}

TEST_F(TranscriptTextTest, AppendingLinesGivesTheSameBoxAsSettingTheWholeText) {
  TextBox replaced;
  TranscriptText reference(&replaced);
  std::u16string text;
  for (int i = 0; i < 50; ++i) {
    const std::u16string line = u"键入1234正确0数字1次数" + std::u16string(1, u'0' + i % 10);
    box_.AppendLine(line);
    text += line + u"\r\n";
  }
  reference.SetText(text);
  EXPECT_EQ(edit_.toPlainText(), replaced.toPlainText());
  EXPECT_EQ(edit_.document()->blockCount(), replaced.document()->blockCount());
  EXPECT_EQ(box_.Text(), text);
}

TEST_F(TranscriptTextTest, ALineAppendedAfterThePlayersTypingFollowsItAndKeepsBoth) {
  box_.AppendLine(u"请勿空白");
  edit_.moveCursor(QTextCursor::End);
  QTest::keyClicks(&edit_, "12?");
  QTest::keyClick(&edit_, Qt::Key_Return);
  QTest::keyClicks(&edit_, "ab");
  // The typed "ab" has no line end, so the appended text continues that line instead of starting a
  // new one.
  box_.AppendLine(u"数字不可重复");
  EXPECT_EQ(box_.Text(), u"请勿空白\r\n12?\r\nab数字不可重复\r\n");
  edit_.moveCursor(QTextCursor::Start);
  QTest::keyClicks(&edit_, "x");  // typing at the start after an append
  box_.AppendLine(u"请勿空白");
  EXPECT_EQ(box_.Text(), u"x请勿空白\r\n12?\r\nab数字不可重复\r\n请勿空白\r\n");
}

TEST_F(TranscriptTextTest, EveryWriteShowsTheFirstLineWithTheCaretAtTheStart) {
  edit_.show();
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += u"一行字\r\n";
  box_.SetText(text);
  edit_.moveCursor(QTextCursor::End);
  edit_.ensureCursorVisible();
  // Without a real scroll offset first, the later checks for 0 would pass even if nothing was
  // reset.
  ASSERT_GT(edit_.verticalScrollBar()->value(), 0);
  box_.AppendLine(u"请勿空白");
  EXPECT_EQ(edit_.textCursor().position(), 0);
  EXPECT_EQ(edit_.verticalScrollBar()->value(), 0);
  edit_.moveCursor(QTextCursor::End);
  edit_.ensureCursorVisible();
  box_.SetText(text);
  EXPECT_EQ(edit_.textCursor().position(), 0);
  EXPECT_EQ(edit_.verticalScrollBar()->value(), 0);
}

TEST_F(TranscriptTextTest, TheProgramsOwnLinesCannotBeUndone) {
  box_.SetText(u"");
  edit_.moveCursor(QTextCursor::End);
  QTest::keyClicks(&edit_, "ab");
  box_.AppendLine(u"请勿空白");
  // Undo right after an append must remove neither the appended line nor the typing before it.
  edit_.undo();
  EXPECT_EQ(box_.Text(), u"ab请勿空白\r\n");
}

TEST_F(TranscriptTextTest, SettingTheTextReplacesTheWholeBox) {
  box_.SetText(u"abc\r\n");
  box_.SetText(u"xyz\r\n");
  EXPECT_EQ(box_.Text(), u"xyz\r\n");
  box_.SetText(u"");
  EXPECT_EQ(edit_.toPlainText(), "");
  EXPECT_EQ(box_.Text(), u"");
}

TEST_F(TranscriptTextTest, LoneLineBreakCharactersReadBackAsTheBoxShowsThem) {
  box_.SetText(u"a\rb\nc");
  EXPECT_EQ(box_.Text(), u"a\r\nb\r\nc");
}

}  // namespace
}  // namespace kadrimo
