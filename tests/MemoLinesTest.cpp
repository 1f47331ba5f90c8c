// The memo's line list on a real memo: where each appended line goes, and
// that appends leave no undo step.

#include "platform/gui/TMemo.h"

#include <QApplication>

#include <gtest/gtest.h>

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
