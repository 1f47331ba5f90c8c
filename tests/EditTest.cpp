// The edit box with a text too long for the toolkit's own painting, driven
// by simulated input beside a box with a short text that has the same
// characters at both ends: wherever the input leaves the long box, it must
// show and address the same characters as the toolkit's line edit does
// with the short one.

#include "QtPrinters.h"
#include "platform/gui/TEdit.h"

#include <QApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr QSize kBoxSize{89, 21};  // as the main window's edit box
constexpr int kLongLength = 70000;
constexpr int kEndLength = 1000;  // the characters both texts share at each end

// Words and digits of differing widths, so that a position off by one
// character is off by some pixels.
QString Filler(int length, char salt)
{
    QString text;
    for (int i = 0; text.size() < length; ++i) text += QString("Wort%1 %2i, ").arg(salt).arg(i * 7);
    return text.left(length);
}

const QString kStart = Filler(kEndLength, 'a');
const QString kEnd = Filler(kEndLength, 'z');
const QString kShort = kStart + kEnd;
const QString kLong = kStart + Filler(kLongLength - 2 * kEndLength, 'm') + kEnd;
constexpr int kMiddle = kLongLength - 2 * kEndLength;  // what the long text holds more

// A position of the long text as a position of the short one; the middle,
// which input never reaches in these cases, maps to -1.
int ShortPosition(int position)
{
    if (position <= kEndLength) return position;
    if (position >= kEndLength + kMiddle) return position - kMiddle;
    return -1;
}

// One step of input: a key, or a press at x (and for a drag a move on to
// `to` before the release).
struct Input {
    enum Kind { Key, Click, Drag, DoubleClick, TripleClick } kind;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int x = 0;
    int to = 0;
};

Input Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Input::Key, key, modifiers};
}

Input Click(int x, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Input::Click, Qt::Key_unknown, modifiers, x};
}

Input Drag(int from, int to)
{
    return {Input::Drag, Qt::Key_unknown, Qt::NoModifier, from, to};
}

Input DoubleClick(int x)
{
    return {Input::DoubleClick, Qt::Key_unknown, Qt::NoModifier, x};
}

Input TripleClick(int x)
{
    return {Input::TripleClick, Qt::Key_unknown, Qt::NoModifier, x};
}

std::vector<Input> Repeat(const Input& input, int times)
{
    return std::vector<Input>(times, input);
}

std::vector<Input> operator+(std::vector<Input> inputs, const std::vector<Input>& more)
{
    inputs.insert(inputs.end(), more.begin(), more.end());
    return inputs;
}

std::vector<Input> operator+(std::vector<Input> inputs, const Input& more)
{
    inputs.push_back(more);
    return inputs;
}

// What a box shows and holds after some input, taken while it has the
// focus: the toolkit takes the selection away with the focus.
struct Shown {
    int caret;
    int selectionStart;
    QString selected;
    QImage picture;

    static Shown Of(gui::TEdit& box)
    {
        return {box.cursorPosition(), box.selectionStart(), box.selectedText(), box.grab().toImage()};
    }
};

class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A caret that does not blink is in every picture of the box.
        flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        // Hinted glyphs have whole-pixel advances; unhinted ones stand at
        // fractions of a pixel that depend on all the text before them,
        // which the short text lacks.
        QFont font = window_.font();
        font.setHintingPreference(QFont::PreferFullHinting);
        window_.setFont(font);
        for (gui::TEdit* box : {&short_, &long_}) box->setGeometry(QRect(QPoint(0, 0), kBoxSize));
        long_.move(0, kBoxSize.height() * 2);
        short_.setText(kShort);
        long_.setText(kLong);
        window_.resize(kBoxSize.width(), kBoxSize.height() * 3);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(flashTime_); }

    // Gives `box` the focus and applies `inputs` to it, the box repainted
    // after each as it is between a user's actions.
    static void Apply(gui::TEdit& box, const std::vector<Input>& inputs)
    {
        box.setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const int y = box.height() / 2;
        for (const Input& input : inputs) {
            switch (input.kind) {
            case Input::Key:
                QTest::keyClick(&box, input.key, input.modifiers);
                break;
            case Input::Click:
                QTest::mouseClick(&box, Qt::LeftButton, input.modifiers, QPoint(input.x, y));
                break;
            case Input::Drag:
                QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(input.x, y));
                QTest::mouseMove(&box, QPoint(input.to, y));
                QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(input.to, y));
                break;
            case Input::DoubleClick:
                QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(input.x, y));
                break;
            case Input::TripleClick:
                QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(input.x, y));
                QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(input.x, y));
                break;
            }
            box.repaint();
        }
    }

    QWidget window_;
    gui::TEdit short_{&window_};
    gui::TEdit long_{&window_};
    int flashTime_ = 0;
};

TEST_F(EditTest, LongTextShowsAndAddressesWhatTheToolkitDoes)
{
    struct Case {
        const char* name;
        std::vector<Input> inputs;
    };
    const int right = kBoxSize.width() - 5;
    const Case cases[] = {
        {"caret at the end, click near the right edge", {Key(Qt::Key_End), Click(right)}},
        {"caret at the end, click in the middle", {Key(Qt::Key_End), Click(40)}},
        {"Home, click", {Key(Qt::Key_Home), Click(30)}},
        {"Home, click near the right edge", {Key(Qt::Key_Home), Click(right)}},
        {"End, Home, End", {Key(Qt::Key_End), Key(Qt::Key_Home), Key(Qt::Key_End)}},
        {"arrows past the right edge", Repeat(Key(Qt::Key_Right), 20)},
        {"arrows past the right edge, click", Repeat(Key(Qt::Key_Right), 20) + Click(12)},
        {"arrows past the left edge", std::vector{Key(Qt::Key_End), Click(20)} + Repeat(Key(Qt::Key_Left), 8)},
        {"Shift-arrows", {Key(Qt::Key_End), Key(Qt::Key_Left), Key(Qt::Key_Left, Qt::ShiftModifier),
                          Key(Qt::Key_Left, Qt::ShiftModifier), Key(Qt::Key_Left, Qt::ShiftModifier)}},
        {"Shift-Home from the end", {Key(Qt::Key_End), Key(Qt::Key_Home, Qt::ShiftModifier)}},
        {"Shift-click", {Key(Qt::Key_Home), Click(10), Click(60, Qt::ShiftModifier)}},
        {"Shift-click back at the end", {Key(Qt::Key_End), Click(20, Qt::ShiftModifier)}},
        {"drag", {Key(Qt::Key_End), Drag(70, 15)}},
        {"drag past the left edge", {Key(Qt::Key_End), Drag(50, -12)}},
        {"drag past the right edge", {Key(Qt::Key_Home), Drag(20, kBoxSize.width() + 12)}},
        {"typing at the end", {Key(Qt::Key_End), Key(Qt::Key_W), Key(Qt::Key_I), Key(Qt::Key_Space), Click(40)}},
        {"deleting at the end", Repeat(Key(Qt::Key_End), 1) + Repeat(Key(Qt::Key_Backspace), 6) + Click(40)},
        {"deleting in view", std::vector{Key(Qt::Key_End), Click(30)} + Repeat(Key(Qt::Key_Delete), 4) + Click(60)},
        // Last: a click soon after a double click is a triple click.
        {"double click at the start", {Key(Qt::Key_Home), DoubleClick(25)}},
        {"double click at the end", {Key(Qt::Key_End), DoubleClick(45)}},
        {"triple click", {Key(Qt::Key_End), TripleClick(45)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Shown> shown;
        for (gui::TEdit* box : {&short_, &long_}) {
            box->setText(box == &short_ ? kShort : kLong);
            box->setCursorPosition(0);
            Apply(*box, c.inputs);
            shown.push_back(Shown::Of(*box));
        }
        const Shown& toolkit = shown[0];
        const Shown& own = shown[1];
        EXPECT_EQ(ShortPosition(own.caret), toolkit.caret);
        if (own.selected.size() < kLongLength) {
            EXPECT_EQ(ShortPosition(own.selectionStart), toolkit.selectionStart);
            EXPECT_EQ(own.selected, toolkit.selected);
        } else {
            EXPECT_EQ(toolkit.selected, kShort);
        }
        EXPECT_TRUE(own.picture == toolkit.picture) << "the boxes show different pictures";
    }
}

TEST_F(EditTest, ClickNearTheRightEdgeWithTheCaretAtTheEndLandsNearTheEnd)
{
    Apply(long_, {Key(Qt::Key_End), Click(kBoxSize.width() - 5)});
    EXPECT_GE(long_.cursorPosition(), kLongLength - 1);
}

// The caret's picture: the columns in which the focused box differs from
// the same box without its caret, which the box draws only with the focus.
TEST_F(EditTest, CaretIsDrawnInsideTheBox)
{
    const int positions[] = {0, 15, 20, 25, 40, kLongLength / 2, kLongLength - 1, kLongLength};
    for (const int position : positions) {
        Apply(long_, {Key(Qt::Key_Home)});
        long_.setCursorPosition(position);
        long_.repaint();
        const QImage focused = long_.grab().toImage();
        short_.setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QImage unfocused = long_.grab().toImage();
        int leftmost = kBoxSize.width();
        int rightmost = -1;
        // Clear of the frame, whose look changes with the focus.
        for (int y = 4; y < kBoxSize.height() - 4; ++y) {
            for (int x = 2; x < kBoxSize.width() - 2; ++x) {
                if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
        EXPECT_LE(leftmost, rightmost) << "no caret at position " << position;
        EXPECT_GE(leftmost, 3) << "position " << position;
        EXPECT_LE(rightmost, kBoxSize.width() - 4) << "position " << position;
    }
}

}  // namespace
