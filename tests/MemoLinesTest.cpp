// The memo's line list on a real memo: where each appended line goes, that
// appends leave no undo step, and that many appended lines read, copy,
// scroll and select as one line each.

#include "QtPrinters.h"
#include "platform/gui/TMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(MemoLinesTest, AppendsStartANewLineAfterTextWithoutLineBreak)
{
    struct Case {
        const char* typed;  // what the user put into the memo before
        std::vector<std::string> lines;
        const char* text;  // the memo's text afterwards
    };
    const Case cases[] = {
        {"", {"a", "b"}, "a\nb\n"},
        {"", {""}, "\n"},
        {"", {"", "a"}, "\na\n"},
        {"abc\n", {"a"}, "abc\na\n"},
        {"xyz", {"a"}, "xyz\na"},
        {"xyz", {"a", "b"}, "xyz\na\nb"},
        {"xyz", {""}, "xyz\n"},
        {"xyz", {"", "a"}, "xyz\na\n"},
        {"Münze\t1", {"Häufigkeit:0,5"}, "Münze\t1\nHäufigkeit:0,5"},
    };
    for (const Case& c : cases) {
        gui::TMemo memo(nullptr);
        memo.insertPlainText(QString::fromUtf8(c.typed));
        ASSERT_EQ(memo.toPlainText(), QString::fromUtf8(c.typed));

        for (const std::string& line : c.lines) memo.Lines().Add(line);
        QCoreApplication::processEvents();
        EXPECT_EQ(memo.toPlainText().toStdString(), c.text) << "typed: " << c.typed;
        EXPECT_FALSE(memo.document()->isUndoAvailable()) << "typed: " << c.typed;
        EXPECT_TRUE(memo.textCursor().atEnd()) << "typed: " << c.typed;
    }
}

}  // namespace


// Many appended lines, in one batch or several, after each kind of earlier
// text: the text, the clipboard and the scroll bar see one line per append.
class ManyLinesTest : public ::testing::Test {
protected:
    static constexpr QSize kSize{400, 300};
    static constexpr int kLines = 200;

    void SetUp() override
    {
        memo_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo_.resize(kSize);
        memo_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo_));
    }

    // The text of the line at the top of the memo's viewport.
    [[nodiscard]] QString TopLine() const
    {
        QTextCursor cursor = memo_.cursorForPosition(QPoint(2, 2));
        cursor.select(QTextCursor::LineUnderCursor);
        return cursor.selectedText();
    }

    // A point on line `index` of the text, which must be in view.
    [[nodiscard]] QPoint PointOfLine(int index) const
    {
        const QStringList lines = memo_.toPlainText().split('\n');
        int position = 0;
        for (int i = 0; i < index; ++i) position += static_cast<int>(lines[i].size()) + 1;
        QTextCursor cursor(memo_.document());
        cursor.setPosition(position);
        return memo_.cursorRect(cursor).center() + QPoint(4, 0);
    }

    gui::TMemo memo_{nullptr};
};

TEST_F(ManyLinesTest, EveryAppendIsOneLine)
{
    struct Case {
        const char* typed;
        std::vector<int> batches;  // the number of appends of each batch
    };
    const Case cases[] = {
        {"", {200}},    {"", {63, 1, 1, 130}}, {"abc\n", {64, 65}},
        {"", {2000}},   {"xyz", {200}},        {"xyz", {1, 127}},
    };
    for (const Case& c : cases) {
        memo_.clear();
        memo_.insertPlainText(QString::fromUtf8(c.typed));
        QStringList lines;
        for (int count : c.batches) {
            for (int i = 0; i < count; ++i) {
                lines << QString("Versuch: %1\tZufallszahl: 7").arg(lines.size());
                memo_.Lines().Add(lines.last().toStdString());
            }
            QCoreApplication::processEvents();
        }
        const QString typed = QString::fromUtf8(c.typed);
        const QString text = typed.isEmpty() || typed.endsWith('\n') ? typed + lines.join('\n') + '\n'
                                                                      : typed + '\n' + lines.join('\n');
        EXPECT_EQ(memo_.toPlainText(), text) << c.typed;

        QTest::keyClick(&memo_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&memo_, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text) << c.typed;

        const QStringList shown = text.split('\n');
        QScrollBar* scrollBar = memo_.verticalScrollBar();
        // The middle first, before scrolling has laid any paragraph out.
        for (int top : {static_cast<int>(shown.size()) / 2, 0, 63, 64, 65}) {
            scrollBar->setValue(top);
            QCoreApplication::processEvents();
            EXPECT_EQ(TopLine(), shown[top]) << c.typed << " top " << top;
        }
        scrollBar->setValue(scrollBar->maximum());
        QCoreApplication::processEvents();
        QTextCursor last(memo_.document());
        last.movePosition(QTextCursor::End);
        EXPECT_TRUE(memo_.viewport()->rect().contains(memo_.cursorRect(last))) << c.typed;
        EXPECT_EQ(memo_.cursorForPosition(QPoint(2, memo_.viewport()->height() - 2)).block(), last.block());
    }
}

TEST_F(ManyLinesTest, ScrollBarSpansEveryLineAfterWidthChanges)
{
    for (int i = 0; i < kLines; ++i) memo_.Lines().Add("line " + std::to_string(i));
    QCoreApplication::processEvents();
    for (int width : {kSize.width() / 2, kSize.width()}) {
        memo_.resize(width, kSize.height());
        QCoreApplication::processEvents();
    }
    QScrollBar* scrollBar = memo_.verticalScrollBar();
    EXPECT_GE(scrollBar->maximum() + scrollBar->pageStep(), kLines);
    scrollBar->setValue(kLines / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(TopLine(), QString("line %1").arg(kLines / 2));
}

TEST_F(ManyLinesTest, TripleClickSelectsLines)
{
    struct Case {
        int clicked;
        int draggedTo;  // -1: no drag
        const char* selected;
    };
    memo_.insertPlainText("typed 0\ntyped 1\n");
    for (int i = 2; i < 140; ++i) memo_.Lines().Add("line " + std::to_string(i));
    QCoreApplication::processEvents();
    const Case cases[] = {
        {0, -1, "typed 0\n"},
        {3, -1, "line 3\n"},
        {65, -1, "line 65\n"},
        {66, -1, "line 66\n"},
        {10, 12, "line 10\nline 11\nline 12\n"},
        {12, 10, "line 10\nline 11\nline 12\n"},
        {1, 2, "typed 1\nline 2\n"},
    };
    for (const Case& c : cases) {
        const int draggedTo = c.draggedTo < 0 ? c.clicked : c.draggedTo;
        memo_.verticalScrollBar()->setValue(std::min(c.clicked, draggedTo));
        QCoreApplication::processEvents();
        const QPoint clicked = PointOfLine(c.clicked);
        const QPoint released = PointOfLine(draggedTo);
        QTest::mouseDClick(memo_.viewport(), Qt::LeftButton, {}, clicked);
        QTest::mousePress(memo_.viewport(), Qt::LeftButton, {}, clicked);
        if (released != clicked) QTest::mouseMove(memo_.viewport(), released);
        QTest::mouseRelease(memo_.viewport(), Qt::LeftButton, {}, released);
        EXPECT_EQ(memo_.textCursor().selection().toPlainText(), c.selected) << c.clicked;
    }
}

TEST_F(ManyLinesTest, LineAtFindsEachLineWithItsBreak)
{
    memo_.insertPlainText("typed 0\ntyped 1\n");
    for (int i = 2; i < 140; ++i) memo_.Lines().Add("line " + std::to_string(i));
    memo_.insertPlainText("typed 140");  // at the caret, which the batch left at the end
    QCoreApplication::processEvents();
    const QStringList lines = memo_.toPlainText().split('\n');
    struct Case {
        int line;
        int offset;  // into the line; its length: at its break
        const char* selected;
    };
    const Case cases[] = {
        {0, 0, "typed 0\n"},   {1, 3, "typed 1\n"},   {2, 0, "line 2\n"},     {2, 6, "line 2\n"},
        {3, 6, "line 3\n"},    {65, 0, "line 65\n"},  {66, 7, "line 66\n"},   {67, 2, "line 67\n"},
        {139, 8, "line 139\n"}, {140, 0, "typed 140"}, {140, 9, "typed 140"},
    };
    for (const Case& c : cases) {
        int position = c.offset;
        for (int i = 0; i < c.line; ++i) position += static_cast<int>(lines[i].size()) + 1;
        EXPECT_EQ(memo_.Lines().LineAt(position).selection().toPlainText(), c.selected)
            << "line " << c.line << " offset " << c.offset;
    }
}

// What the memo's line counts rely on in the toolkit's plain-text layout,
// which its documents leave unsaid: a change of width makes every paragraph
// that is not laid out count one line, and the scroll bar takes its range
// from the documentSizeChanged signal, which counts the lines set on the
// paragraphs.
TEST_F(ManyLinesTest, ToolkitLayoutForgetsLineCountsOnANewWidthAndTheSignalRestoresTheRange)
{
    constexpr int kParagraphs = 100;
    constexpr int kLinesEach = 3;
    QPlainTextEdit plain;
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.resize(kSize);
    const QString paragraph = QString("a%1b%1c").arg(QChar(QChar::LineSeparator));
    QTextCursor cursor(plain.document());
    for (int i = 0; i < kParagraphs; ++i) {
        if (i > 0) cursor.insertBlock();
        cursor.insertText(paragraph);
    }
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    QScrollBar* scrollBar = plain.verticalScrollBar();
    const auto range = [&] { return scrollBar->maximum() + scrollBar->pageStep(); };
    QAbstractTextDocumentLayout* layout = plain.document()->documentLayout();
    const auto countLines = [&] {
        for (QTextBlock block = plain.document()->begin(); block.isValid(); block = block.next()) {
            if (block.layout()->lineCount() == 0) block.setLineCount(kLinesEach);
        }
    };
    countLines();
    EXPECT_LT(range(), kParagraphs * kLinesEach) << "the layout announced counts set from outside";
    emit layout->documentSizeChanged(layout->documentSize());
    EXPECT_GE(range(), kParagraphs * kLinesEach);

    plain.resize(kSize.width() / 2, kSize.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(plain.document()->findBlockByNumber(kParagraphs / 2).lineCount(), 1);
    EXPECT_LT(range(), kParagraphs * kLinesEach);
    countLines();
    emit layout->documentSizeChanged(layout->documentSize());
    EXPECT_GE(range(), kParagraphs * kLinesEach);
}
