// The main window driven like a user drives it: clicks and key presses on
// the real widgets, headless.

#include "ErrorBoxWatcher.h"
#include "QtPrinters.h"
#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "platform/gui/TApplication.h"
#include "platform/gui/TButton.h"
#include "platform/gui/TCheckBox.h"
#include "platform/gui/TEdit.h"
#include "platform/gui/qt/TErrorBox.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TMemo.h"
#include "platform/rtl/TStringList.h"
#include "report/LineReport.h"
#include "ui/Form.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString kQuotientLabel = "Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:";
const QString kInvalidOp = "Invalid floating point operation.";

// The first ten trials after the start-up seed, split after five because one case stops there and
// presses again. A trial ends at its first 0 or after six heads. These lines depend on the seed
// and on the order in which the generator is drawn from, so a change to either breaks them.
const QStringList kFirstFiveTrials = {
    "Versuch: 1\tZufallszahl: 9\tMünze: normal\tResultat:  0",
    "Versuch: 2\tZufallszahl: 6\tMünze: normal\tResultat:  0",
    "Versuch: 3\tZufallszahl: 2\tMünze: normal\tResultat:  1 0",
    "Versuch: 4\tZufallszahl: 4\tMünze: normal\tResultat:  0",
    "Versuch: 5\tZufallszahl: 1\tMünze: normal\tResultat:  1 0",
};
// Trial 6 is the only one of the ten with five heads or more, which is why the evaluation of ten
// trials counts 1, 1, 1 and 0 and has the quotient 1.
const QStringList kNextFiveTrials = {
    "Versuch: 6\tZufallszahl: 0\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1",
    "Versuch: 7\tZufallszahl: 2\tMünze: normal\tResultat:  1 1 1 0",
    "Versuch: 8\tZufallszahl: 6\tMünze: normal\tResultat:  1 1 1 0",
    "Versuch: 9\tZufallszahl: 7\tMünze: normal\tResultat:  1 0",
    "Versuch: 10\tZufallszahl: 8\tMünze: normal\tResultat:  1 1 1 0",
};

// The evaluation lines of a run; without `quotient` the run failed before
// the last line.
QStringList Evaluation(const QString& count, const QString& five, const QString& six,
                       const QString& doubleHeaded, const QString& normal,
                       const std::optional<QString>& quotient)
{
    // The empty first entry is the blank line that sets the evaluation apart from what stands
    // before it in the memo.
    QStringList lines = {"", "Anzahl Ziehungen: " + count, "Anzahl Ziehungen mit 5mal Kopf: " + five,
                         "Anzahl Ziehungen mit 6mal Kopf: " + six + ", davon Doppelkopf: " + doubleHeaded +
                             ", Normal: " + normal};
    // The label and the number share one line; the quotient comes as text because its decimal
    // separator depends on the regional settings.
    if (quotient) lines << kQuotientLabel + *quotient;
    return lines;
}

// The figures hang together: 1038 + 146 = 1184, and 1184 / 1323 gives the quotient. Evaluation
// reads kQuotientLabel while these constants are initialised, so the label has to be defined
// further up; within one file such initialisation runs from top to bottom.
const QStringList kFirst10000 = Evaluation("10000", "1323", "1184", "1038", "146", "0,894935752078609");
// The second press goes on with the generator where the first left it, hence other counts for the
// same input.
const QStringList kSecond10000 = Evaluation("10000", "1297", "1159", "1014", "145", "0,893600616808019");

// The text that `lines` make in a memo that ends with a line break.
QString Text(const QStringList& lines)
{
    QString text;
    // The last line gets its break too, so the texts of several runs can simply be joined.
    for (const QString& line : lines) text += line + '\n';
    return text;
}

// What a screen reader reads of one object: its role, its name, its text,
// and its label relations ("label for Edit1", "labelled by Label1").
struct Accessible {
    QAccessible::Role role;
    QString name;
    QString value;
    QStringList relations;

    static Accessible Of(QAccessibleInterface& object)
    {
        QStringList relations;
        // The flag says what the other object is to this one. Labelled means that the other one
        // has this object as its label, so it reads "label for"; Label is the reverse. Both are
        // tested as bits, since the value is a set of flags.
        for (const auto& [other, relation] : object.relations(QAccessible::Label | QAccessible::Labelled)) {
            const QString name = other->object()->objectName();
            if (relation & QAccessible::Labelled) relations << "label for " + name;
            if (relation & QAccessible::Label) relations << "labelled by " + name;
        }
        return {object.role(), object.text(QAccessible::Name), object.text(QAccessible::Value), relations};
    }

    // Needed for EXPECT_EQ on a single value as well as inside std::optional and std::vector.
    bool operator==(const Accessible&) const = default;
};

// GoogleTest finds this function through the argument's namespace, so it must stay in the same one
// as Accessible. The role is written in hexadecimal, and std::dec then puts the shared stream back
// for whatever is printed next.
void PrintTo(const Accessible& a, std::ostream* os)
{
    *os << "role 0x" << std::hex << a.role << std::dec << ", name \"" << a.name.toStdString() << "\", value \""
        << a.value.toStdString() << "\", relations " << a.relations.join(", ").toStdString();
}

// Every object below `object` in the accessible tree that has `role`.
std::vector<QAccessibleInterface*> Descendants(QAccessibleInterface& object, QAccessible::Role role)
{
    // Collects depth first, each match before the matches below it; `object` itself is not
    // included.
    std::vector<QAccessibleInterface*> found;
    for (int i = 0; i < object.childCount(); ++i) {
        QAccessibleInterface* child = object.child(i);
        if (child->role() == role) found.push_back(child);
        // Goes down through children of other roles too, since a label or button can sit inside
        // plain containers.
        const auto below = Descendants(*child, role);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Gives each test a freshly shown window and a generator at its start-up seed, which is what makes
// the fixed trial lines and counts comparable. The helpers act through simulated clicks and keys,
// so the tests exercise the same path as a user. A test that needs several fresh starts calls
// Start again for each of them.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void TearDown() override
    {
        // The global pointer is cleared before the window goes, so it never points to a destroyed
        // form.
        Form1 = nullptr;
        form_.reset();
    }

    // The state after program start, with the "," of German settings: the
    // generator seeded, then a new window shown and active.
    void Start()
    {
        // Start may run more than once in a test, and the old window has to be gone before the
        // generator is seeded and the next window is built.
        TearDown();
        UseLocale("de_DE.UTF-8");
        experiment::SeedRandom(experiment::kStartupSeed);
        // A copy taken before the window exists: one test compares it with the state after
        // creation, another puts the generator back to it.
        seeded_ = experiment::ThreadRandomState();
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        form_->show();
        // Focus and key presses depend on the window being active, and show() returns before that
        // is certain.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    // Switches the regional settings as the system does: a new LC_ALL, then
    // the toolkit's locale-change event.
    static void UseLocale(const char* name)
    {
        qputenv("LC_ALL", name);
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers at once, so the new settings are in force on return, and it leaves
        // ownership with the caller, which an event on the stack requires.
        QCoreApplication::sendEvent(qApp, &change);
    }

    // Types `text` into Edit1 in place of what it holds, unless it holds it.
    void TypeCount(const QString& text)
    {
        // With the right text already there, neither the focus nor the selection is touched.
        if (form_->Edit1->text() == text) return;
        QTest::mouseClick(form_->Edit1, Qt::LeftButton);
        // Select all and Backspace empty the box first, so an empty `text` works too: keyClicks
        // then types nothing.
        QTest::keyClick(form_->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form_->Edit1, Qt::Key_Backspace);
        QTest::keyClicks(form_->Edit1, text);
    }

    void SetTicked(bool ticked)
    {
        // A click toggles, so it is sent only when the state differs from the one wanted.
        if (form_->CheckBox1->isChecked() != ticked) QTest::mouseClick(form_->CheckBox1, Qt::LeftButton);
    }

    // Clicks Button1 and returns the error boxes that the click opened, each
    // dismissed with OK; `whileUp` runs while a box is up.
    std::vector<ErrorBoxWatcher::Box> Press(std::function<void()> whileUp = {})
    {
        // The watcher must be running before the click: a modal box keeps mouseClick from
        // returning until something presses OK, and that is the watcher's timer.
        ErrorBoxWatcher watcher(std::move(whileUp));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Returns a copy, as the watcher and its list end with this function.
        return watcher.Boxes();
    }

    [[nodiscard]] QString MemoText() const { return form_->Memo1->toPlainText(); }

    // Clears the memo as a user does: select all, delete.
    void ClearMemo()
    {
        // The mouse click goes to the viewport, the part of a scrolling widget that receives mouse
        // events, while the keys go to the memo itself.
        QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton);
        QTest::keyClick(form_->Memo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form_->Memo1, Qt::Key_Delete);
    }

    // Expects one error box reading `text`, as every error box looks.
    static void ExpectErrorBox(const std::vector<ErrorBoxWatcher::Box>& boxes, const QString& text)
    {
        // Must be fatal, because the checks below read boxes[0].
        ASSERT_EQ(boxes.size(), 1U) << "expected the box " << text.toStdString();
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].caption, gui::Application->Title());
        EXPECT_EQ(boxes[0].format, Qt::PlainText);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    std::unique_ptr<TForm1> form_;
    experiment::RandomState seeded_;
};

TEST_F(FormTest, StateAfterStart)
{
    struct Control {
        const QWidget* widget;
        const char* textProperty;
        QString text;
        QRect geometry;  // an empty size: the control sizes itself to its caption
    };
    const Control controls[] = {
        {form_->Label1, "Caption", "Anzahl Wiederholungen:", {8, 24, 0, 0}},
        {form_->Label2, "Caption", "Auswertung: ", {8, 56, 0, 0}},
        {form_->Button1, "Caption", "Versuch starten", {40, 312, 185, 33}},
        {form_->Edit1, "Text", "10000", {128, 24, 89, 21}},
        {form_->Memo1, "plainText", "", {8, 72, 569, 233}},
        {form_->CheckBox1, "Caption", "Versuche Anzeigen", {408, 24, 137, 17}},
    };
    for (const Control& c : controls) {
        const std::string name = c.widget->objectName().toStdString();
        // The text is read by property name because the controls have no common accessor: the
        // captions, the edit box's text and the memo's plain text go by different names.
        EXPECT_EQ(c.widget->property(c.textProperty).toString(), c.text) << name;
        EXPECT_EQ(c.widget->pos(), c.geometry.topLeft()) << name;
        if (!c.geometry.isEmpty()) {
            EXPECT_EQ(c.widget->size(), c.geometry.size()) << name;
        }
        EXPECT_EQ(QFontInfo(c.widget->font()).pixelSize(), 11) << name;
    }
    // Each label fits its caption, and Label1 ends before Edit1 begins.
    EXPECT_GE(form_->Label1->width(), form_->Label1->sizeHint().width());
    EXPECT_LE(form_->Label1->geometry().right(), form_->Edit1->x());

    EXPECT_EQ(form_->windowTitle(), "Münzexperiment - https://muenzexperiment.example.org");
    EXPECT_EQ(QPoint(form_->Left(), form_->Top()), QPoint(211, 239));
    // Qt's size() leaves the window frame out, while Width and Height are larger by 8 and 27: 586
    // + 8 = 594 and 355 + 27 = 382.
    EXPECT_EQ(form_->size(), QSize(586, 355));
    EXPECT_EQ(QSize(form_->Width(), form_->Height()), QSize(594, 382));
    EXPECT_EQ(QApplication::focusWidget(), form_->Button1);
    EXPECT_FALSE(form_->CheckBox1->isChecked());
    EXPECT_FALSE(form_->CheckBox1->isTristate());
    EXPECT_FALSE(form_->Memo1->isReadOnly());
    EXPECT_EQ(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form_->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Creating the window draws nothing, so the first run starts where the
    // seed put the generator.
    EXPECT_EQ(experiment::ThreadRandomState(), seeded_);
}

// Each control is named as the window shows it, the edit box and the memo
// after the labels that stand before them; the error box reads its caption,
// its text and its one button.
TEST_F(FormTest, ScreenReadersNameEveryControlAndTheErrorBox)
{
    struct Case {
        QObject* control;
        Accessible read;
    };
    // The edit box and the memo have no caption, so their name is that of the label tied to them,
    // and the relation must show up from both sides.
    const Case cases[] = {
        {form_->Label1, {QAccessible::StaticText, "Anzahl Wiederholungen:", "", {"label for Edit1"}}},
        {form_->Label2, {QAccessible::StaticText, "Auswertung: ", "", {"label for Memo1"}}},
        {form_->Button1, {QAccessible::Button, "Versuch starten", "", {}}},
        {form_->Edit1, {QAccessible::EditableText, "Anzahl Wiederholungen:", "10000", {"labelled by Label1"}}},
        {form_->Memo1, {QAccessible::EditableText, "Auswertung: ", "", {"labelled by Label2"}}},
        {form_->CheckBox1, {QAccessible::CheckBox, "Versuche Anzeigen", "", {}}},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(accessible, nullptr) << c.control->objectName().toStdString();
        EXPECT_EQ(Accessible::Of(*accessible), c.read) << c.control->objectName().toStdString();
    }

    const QString text = "'abc' is not a valid integer value.";
    std::optional<Accessible> box;
    std::vector<Accessible> texts;
    std::vector<Accessible> buttons;
    // Text that is no integer makes the next press fail, which brings up the box to be read.
    TypeCount("abc");
    // The box has to be read in the callback, because it is dismissed right after. The results are
    // kept as plain values, not as interfaces, which would not outlive the box.
    Press([&] {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(QApplication::activeModalWidget());
        // A failure here leaves only the lambda; `box` then stays empty and the comparisons after
        // the press fail too.
        ASSERT_NE(accessible, nullptr);
        box = Accessible::Of(*accessible);
        for (QAccessibleInterface* label : Descendants(*accessible, QAccessible::StaticText))
            texts.push_back(Accessible::Of(*label));
        for (QAccessibleInterface* button : Descendants(*accessible, QAccessible::Button))
            buttons.push_back(Accessible::Of(*button));
    });
    // The box reads its caption as its name and its message as its value. Comparing whole lists
    // below also shows that there is exactly one text and one button in it.
    EXPECT_EQ(box, Accessible({QAccessible::AlertMessage, gui::Application->Title(), text, {}}));
    EXPECT_EQ(texts, std::vector<Accessible>({{QAccessible::StaticText, text, "", {}}}));
    EXPECT_EQ(buttons, std::vector<Accessible>({{QAccessible::Button, "OK", "", {}}}));
}

TEST_F(FormTest, PressesAppendTheirRunsAndShowTheirErrors)
{
    // `appended` holds just what this press adds to the memo, and `box` the error text, if one is
    // expected.
    struct Step {
        QString count;
        bool ticked;
        QStringList appended;
        std::optional<QString> box;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The follow-up runs show what a failed press did to the generator. After "abc" or "0" nothing
    // was drawn, so the next run equals kFirst10000. After five trials it has moved on: the next
    // single trial repeats the draw of trial 6, numbered 1 again.
    const Case cases[] = {
        {"defaults, then again",
         {{"10000", false, kFirst10000, {}}, {"10000", false, kSecond10000, {}}}},
        {"ticked", {{"10", true, kFirstFiveTrials + kNextFiveTrials + Evaluation("10", "1", "1", "1", "0", "1"), {}}}},
        {"no integer, nothing drawn",
         {{"abc", false, {}, "'abc' is not a valid integer value."}, {"10000", false, kFirst10000, {}}}},
        {"empty", {{"", false, {}, "'' is not a valid integer value."}}},
        {"markup stays text", {{"<b>7</b>", false, {}, "'<b>7</b>' is not a valid integer value."}}},
        {"no trial, then a run from the start",
         {{"0", false, Evaluation("0", "0", "0", "0", "0", {}), kInvalidOp}, {"10000", false, kFirst10000, {}}}},
        {"the generator goes on after an error",
         {{"5", true, kFirstFiveTrials + Evaluation("5", "0", "0", "0", "0", {}), kInvalidOp},
          {"1", true,
           QStringList{"Versuch: 1\tZufallszahl: 0\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1"} +
               Evaluation("1", "1", "1", "1", "0", "1"),
           {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new window and a fresh seed, or its expected lines would depend on the
        // cases before it.
        Start();
        // Kept across the steps of a case, since a press appends to the memo and what earlier
        // presses wrote must still be there.
        QString memo;
        for (const Step& step : c.steps) {
            SCOPED_TRACE("count text: " + step.count.toStdString());
            TypeCount(step.count);
            SetTicked(step.ticked);
            const auto boxes = Press();
            if (step.box) ExpectErrorBox(boxes, *step.box);
            else EXPECT_TRUE(boxes.empty());
            memo += Text(step.appended);
            EXPECT_EQ(MemoText(), memo);
            // A press, failed or not, must leave the input as the user set it.
            EXPECT_EQ(form_->Edit1->text(), step.count);
            EXPECT_EQ(form_->CheckBox1->isChecked(), step.ticked);
        }
    }
}

TEST_F(FormTest, ErrorBoxBlocksTheWindow)
{
    TypeCount("abc");
    QWindow* window = form_->windowHandle();
    // The centre of Button1 in the window's own coordinates, because the click below is aimed at
    // the window and not at the button.
    const QPoint button = form_->Button1->mapTo(form_.get(), form_->Button1->rect().center());
    // The click goes to the QWindow so that it takes the way of real input, where the modal box
    // can hold it back. One box and an empty memo show that it started no second run.
    const auto boxes = Press([&] { QTest::mouseClick(window, Qt::LeftButton, {}, button); });
    ExpectErrorBox(boxes, "'abc' is not a valid integer value.");
    EXPECT_EQ(MemoText(), "");
    // The window takes input again.
    TypeCount("10000");
    EXPECT_TRUE(Press().empty());
    EXPECT_EQ(MemoText(), Text(kFirst10000));
}

TEST_F(FormTest, TextTypedAtTheEndWithoutLineBreakKeepsItsLine)
{
    QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton);
    QTest::keyClicks(form_->Memo1, "xyz");
    EXPECT_TRUE(Press().empty());
    // A run begins with an empty line. Added after "xyz", which has no break yet, it only ends
    // that line, so the blank line does not appear and the run is expected from its second entry
    // on.
    EXPECT_EQ(MemoText(), "xyz\n" + Text(kFirst10000.mid(1)));
}

TEST_F(FormTest, TabCyclesThroughTheControls)
{
    // Button1 has the focus at the start, so the list begins with the control after it; four Tabs
    // come back to Button1 and close the circle.
    const QWidget* order[] = {form_->Edit1, form_->Memo1, form_->CheckBox1, form_->Button1};
    ASSERT_EQ(QApplication::focusWidget(), form_->Button1);
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        if (next == form_->Edit1) {
            // Reaching the edit box by Tab selects its content, so that typing replaces it.
            EXPECT_EQ(form_->Edit1->selectedText(), "10000");
        }
    }
    // Tab must leave the memo without typing a tab character into it.
    EXPECT_EQ(MemoText(), "");
}

TEST_F(FormTest, KeysPressTheButtonOnlyWhileItHasTheFocus)
{
    struct Case {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    };
    const Case cases[] = {
        {form_->Button1, Qt::Key_Return, Qt::NoModifier, true},
        {form_->Button1, Qt::Key_Enter, Qt::KeypadModifier, true},
        {form_->Button1, Qt::Key_Space, Qt::NoModifier, true},
        {form_->Button1, Qt::Key_Escape, Qt::NoModifier, false},
        {form_->Edit1, Qt::Key_Return, Qt::NoModifier, false},
        {form_->CheckBox1, Qt::Key_Return, Qt::NoModifier, false},
        {form_->CheckBox1, Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.focus->objectName().toStdString() + " key " + std::to_string(c.key);
        // Each run writes this text exactly once: the colon keeps it from matching "Anzahl
        // Ziehungen mit". Runs pile up in the memo over the cases, so the difference is what
        // counts.
        const qsizetype runs = MemoText().count("Anzahl Ziehungen: ");
        c.focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.focus, c.key, c.modifiers);
        // Lets what the key set off finish before the runs are counted again.
        QCoreApplication::processEvents();
        EXPECT_EQ(MemoText().count("Anzahl Ziehungen: "), runs + (c.presses ? 1 : 0)) << name;
    }
}

TEST_F(FormTest, CheckBoxHasTwoStates)
{
    // Four clicks go round twice, so a third, partly checked state would show up as a mismatch.
    const bool afterClicks[] = {true, false, true, false};
    for (const bool ticked : afterClicks) {
        QTest::mouseClick(form_->CheckBox1, Qt::LeftButton);
        EXPECT_EQ(form_->CheckBox1->checkState(), ticked ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(form_->CheckBox1->Checked(), ticked);
    }
}

// The widths that the description gives each control, which its caption
// must fit in the form's font as the widgets measure it.
TEST_F(FormTest, CaptionsFitTheWidthsOfTheDescription)
{
    struct Control {
        const QWidget* widget;
        QString caption;
        int width;
    };
    const Control controls[] = {
        {form_->Label1, "Anzahl Wiederholungen:", 116},
        {form_->Label2, "Auswertung: ", 62},
        {form_->CheckBox1, "Versuche Anzeigen", 137},
        {form_->Button1, "Versuch starten", 185},
    };
    for (const Control& c : controls) {
        const std::string name = c.widget->objectName().toStdString();
        // The widths hold for this font only; if another one were substituted, the measurements
        // below would say nothing about the real layout.
        EXPECT_EQ(QFontInfo(c.widget->font()).family(), "DejaVu Sans") << name;
        EXPECT_LE(c.widget->fontMetrics().horizontalAdvance(c.caption), c.width) << name;
        // The size hint counts more than the caption, such as the tick box beside the text, so it
        // is checked apart from the bare text width.
        EXPECT_LE(c.widget->sizeHint().width(), c.width) << name;
    }
    EXPECT_LT(form_->Label1->geometry().right(), form_->Edit1->x());
}

TEST_F(FormTest, ClickAnywhereInTheCheckBoxAreaToggles)
{
    // Points of the client area: the box, the caption, right of the caption,
    // the area's far corner.
    const QPoint points[] = {{412, 32}, {450, 32}, {540, 32}, {544, 40}};
    bool ticked = false;
    for (const QPoint& point : points) {
        // The points are in the parent's coordinates, and the check box starts at (408, 24): (412,
        // 32) becomes (4, 8), and (544, 40) becomes (136, 16), the last pixel of its 137 by 17
        // area.
        QTest::mouseClick(form_->CheckBox1, Qt::LeftButton, {}, form_->CheckBox1->mapFromParent(point));
        ticked = !ticked;
        EXPECT_EQ(form_->CheckBox1->Checked(), ticked) << point.x() << "," << point.y();
    }
}

TEST_F(FormTest, ResizingKeepsControlsAndScrollsWhenTooSmall)
{
    std::vector<QRect> placed;
    const QWidget* controls[] = {form_->Label1, form_->Label2,  form_->Button1,
                                 form_->Edit1,  form_->Memo1,   form_->CheckBox1};
    // Taken before the first resize; the order must match `controls`, as both are read with the
    // same index.
    for (const QWidget* c : controls) placed.push_back(c->geometry());
    const auto* scrollArea = form_->findChild<QScrollArea*>();
    ASSERT_NE(scrollArea, nullptr);

    struct Case {
        QSize size;
        bool scrolls;
    };
    // The first size is too small in both directions, the second leaves room to spare, and the
    // last is the designed size, which must just do without scroll bars.
    const Case cases[] = {{{300, 200}, true}, {{900, 600}, false}, {{586, 355}, false}};
    for (const Case& c : cases) {
        form_->resize(c.size);
        // The scroll bars are updated while events are processed, so they are looked at only
        // afterwards.
        QCoreApplication::processEvents();
        EXPECT_EQ(scrollArea->horizontalScrollBar()->isVisible(), c.scrolls) << c.size.width();
        EXPECT_EQ(scrollArea->verticalScrollBar()->isVisible(), c.scrolls) << c.size.width();
        for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(controls[i]->geometry(), placed[i]);
    }
}

// The window opens where its description puts it when it fits the screen,
// else moved onto the screen and shrunk where it is larger, on the screens
// that the tests' main sets up; its scroll bars then reach every control.
TEST_F(FormTest, WindowOpensWithinTheAvailableAreaOfItsScreen)
{
    struct Case {
        const char* screen;
        QPoint designed;  // Left and Top; the size is the description's
        QRect placed;     // Left, Top, Width and Height once shown
    };
    // Traced for the double density row: 1491 + 594 passes the screen's right edge at 1920, so the
    // left becomes 1920 − 594 = 1326, and 239 + 382 passes 512, so the top becomes 130. On the
    // small screen the window shrinks to 300 by 200. A left of −40 is raised to 0.
    const Case cases[] = {
        {"desktop", {211, 239}, {211, 239, 594, 382}},
        {"desktop", {-40, 700}, {0, 1024 - 382, 594, 382}},
        // The designed place on a screen that the toolkit scales by two.
        {"double density", {1280 + 211, 239}, {1280 + 640 - 594, 512 - 382, 594, 382}},
        {"small double density", {2560 + 10, 10}, {2560, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " at " + std::to_string(c.designed.x()) + "," +
                     std::to_string(c.designed.y()));
        // Start would show the window at its designed place, so the form is built here by hand and
        // its position set before show().
        TearDown();
        form_ = std::make_unique<TForm1>();
        form_->SetLeft(c.designed.x());
        form_->SetTop(c.designed.y());
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        EXPECT_EQ(QRect(form_->Left(), form_->Top(), form_->Width(), form_->Height()), c.placed);
        // The expected rectangle has a meaning only on the screen that the row names.
        ASSERT_EQ(form_->screen()->name(), c.screen);
        EXPECT_TRUE(form_->screen()->availableGeometry().contains(form_->frameGeometry()))
            << "frame " << ::testing::PrintToString(form_->frameGeometry());

        // Scrolled to the end, the rightmost and the lowest control end in view.
        auto* scrollArea = form_->findChild<QScrollArea*>();
        ASSERT_NE(scrollArea, nullptr);
        // The scroll ranges must be up to date before maximum() is read in the loop.
        QCoreApplication::processEvents();
        for (QScrollBar* bar : {scrollArea->horizontalScrollBar(), scrollArea->verticalScrollBar()})
            bar->setValue(bar->maximum());
        const QWidget* viewport = scrollArea->viewport();
        // The x coordinate equal to the width lies one past the right edge, so it may equal the
        // viewport's width; the same goes for the height below.
        EXPECT_LE(form_->Memo1->mapTo(viewport, QPoint(form_->Memo1->width(), 0)).x(), viewport->width());
        EXPECT_LE(form_->Button1->mapTo(viewport, QPoint(0, form_->Button1->height())).y(), viewport->height());
    }
}

TEST_F(FormTest, LongLinesWrapInsteadOfScrolling)
{
    // One word without blanks, so that it can be broken only inside the word, the hardest case for
    // wrapping.
    form_->Memo1->Lines().Add(std::string(1000, 'x'));
    QCoreApplication::processEvents();
    const QTextBlock block = form_->Memo1->document()->firstBlock();
    ASSERT_NE(block.layout(), nullptr);
    ASSERT_GT(block.layout()->lineCount(), 0);
    // A first visual line with fewer than 1000 characters shows that the paragraph was broken.
    EXPECT_LT(block.layout()->lineAt(0).textLength(), 1000);
    EXPECT_FALSE(form_->Memo1->horizontalScrollBar()->isVisible());
}

TEST_F(FormTest, LocaleChangeSwitchesTheSeparatorOfTheNextRun)
{
    UseLocale("C");
    EXPECT_TRUE(Press().empty());
    UseLocale("de_DE.UTF-8");
    EXPECT_TRUE(Press().empty());
    QStringList first = kFirst10000;
    // Only the last line holds a decimal separator. Replacing commas in the whole run would also
    // alter the one before "davon Doppelkopf".
    first.last().replace(',', '.');
    // The first run keeps its point after the settings change back: text already in the memo is
    // not rewritten.
    EXPECT_EQ(MemoText(), Text(first) + Text(kSecond10000));
}

TEST_F(FormTest, FullMemoEndsTheRunAndKeepsItsText)
{
    // The three runs of 10000 from the seed, as the core writes them.
    std::vector<QStringList> runs;
    // The runs are computed without the window but draw from the same generator, one after the
    // other, as three presses would.
    for (int i = 0; i < 3; ++i) {
        rtl::TStringList lines;
        report::LineReport report(lines);
        experiment::RunCoinExperiment("10000", experiment::ShowTrialQuery::Fixed(false), report);
        QStringList run;
        for (const std::string& line : lines.Lines()) run << QString::fromStdString(line);
        runs.push_back(run);
    }
    // Back to the seed, so that the presses below repeat the three runs just computed.
    experiment::ThreadRandomState() = seeded_;

    // Room for the first run and four lines of the second, exactly.
    const QString full = Text(runs[0]) + Text(runs[1].mid(0, 4));
    // The size counts UTF-16 units, so "ä" counts as one character, though it takes two bytes in
    // UTF-8.
    form_->Memo1->Lines().SetCapacity(full.size());
    EXPECT_TRUE(Press().empty());
    // The fifth line, the quotient, no longer fits; the four lines before it stay in the memo.
    ExpectErrorBox(Press(), "Text exceeds memo capacity.");
    EXPECT_EQ(MemoText(), full);

    // Deleting the text frees the room again while the capacity stays as set.
    ClearMemo();
    EXPECT_EQ(MemoText(), "");
    EXPECT_TRUE(Press().empty());
    // The refused run had drawn all its trials before its totals were written, so this press goes
    // on with the third run and does not repeat the second.
    EXPECT_EQ(MemoText(), Text(runs[2]));
}

TEST_F(FormTest, HugePastedCountTextShowsShortenedAndLeavesTheWindowUsable)
{
    const QString huge(10 * 1024 * 1024, '7');
    // Pasted, because typing this text would take over ten million key events.
    QGuiApplication::clipboard()->setText(huge);
    QTest::mouseClick(form_->Edit1, Qt::LeftButton);
    QTest::keyClick(form_->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form_->Edit1, Qt::Key_V, Qt::ControlModifier);
    // Makes sure that the edit box took the whole text; a shortened paste would not test what the
    // error box does with it.
    ASSERT_EQ(form_->Edit1->text().size(), huge.size());

    const auto boxes = Press();
    ASSERT_EQ(boxes.size(), 1U);
    const QString& shown = boxes[0].text;
    // The shown text is cut to exactly the limit. Its beginning and its end survive, and a single
    // ellipsis, U+2026, stands for what was left out between them.
    EXPECT_EQ(shown.size(), gui::TErrorBox::kDisplayLimit);
    EXPECT_TRUE(shown.startsWith("'777")) << shown.left(10).toStdString();
    EXPECT_TRUE(shown.endsWith("777' is not a valid integer value.")) << shown.right(40).toStdString();
    EXPECT_EQ(shown.count(QChar(0x2026)), 1);
    EXPECT_EQ(MemoText(), "");

    // The window must still work afterwards, and the refused text drew nothing, so this run equals
    // the first one from the seed.
    TypeCount("10000");
    EXPECT_TRUE(Press().empty());
    EXPECT_EQ(MemoText(), Text(kFirst10000));
}

}  // namespace
