// The application object: its title, its handling of the exceptions that
// leave event handlers, the error box, and the checked reading of form
// descriptions.

#include "DescriptionFaultForms.h"
#include "ErrorBoxWatcher.h"
#include "QtPrinters.h"
#include "platform/gui/TApplication.h"
#include "platform/gui/TButton.h"
#include "platform/gui/TEdit.h"
#include "platform/gui/qt/TErrorBox.h"
#include "platform/rtl/Exception.h"
#include "ui/Form.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>

// The compiled-in resources of the unit Form: the description TFORM1 and
// the icon. Resource functions live in the global namespace.
static void RemoveFormResources()
{
    Q_CLEANUP_RESOURCE(form);
}

// Registers again what RemoveFormResources took out. A test that removes the resources must call
// this before it ends, because a later test in the same process creates Form1 from the same
// description.
static void RestoreFormResources()
{
    Q_INIT_RESOURCE(form);
}

namespace {

// The cases fix the rule: the directory goes, then everything from the first dot of the file name
// on, and the characters after the first become lower case. "/build/SAMPLE.V2.EXE" thus gives
// "Sample". A name that starts with a dot, or a path that ends in a slash, leaves an empty title.
TEST(ApplicationTest, TitleComesFromTheExecutableName)
{
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"/build/SAMPLE.V2.EXE", "Sample"},
        {"ALPHA.EXE", "Alpha"},
        {"/usr/bin/muenzexperiment", "muenzexperiment"},  // the first character keeps its case
        {"/usr/bin/MuenzExperiment", "Muenzexperiment"},
        {"/opt/ÄRGER.bin", "Ärger"},
        {"/x.y/README", "Readme"},
        {"/tmp/.hidden", ""},
        {"/usr/bin/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gui::TApplication::TitleOfExecutable(QString::fromUtf8(c.path)).toStdString(), c.title)
            << "path: " << c.path;
    // Compared with the function's result for the running test program instead of a literal, so
    // the check holds whatever that executable is called.
    EXPECT_EQ(gui::Application->Title(), gui::TApplication::TitleOfExecutable(QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The box's text is the message with a full stop added where it has none: "Done." stays as it is
// and an empty message stays empty. EAbort brings no box, while bad_alloc and a thrown int bring
// one with an empty text. That is why `box` tells an empty string from no value.
TEST(ApplicationTest, ExceptionLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::optional<QString> box;  // none: no box at all
    };
    const Case cases[] = {
        {"ours", [] { throw rtl::EConvertError("'x' is not a valid integer value"); }, "'x' is not a valid integer value."},
        {"ends in a full stop", [] { throw rtl::EInvalidOperation("Done."); }, "Done."},
        {"empty message", [] { throw rtl::Exception(""); }, ""},
        {"silent", [] { throw rtl::EAbort("Operation aborted"); }, std::nullopt},
        {"out of memory", [] { throw std::bad_alloc(); }, ""},
        {"no exception class at all", [] { throw 42; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        gui::TButton button(&window);
        int calls = 0;
        button.OnClick = [&](gui::TObject* Sender) {
            ++calls;
            EXPECT_EQ(Sender, &button);
            c.raise();
        };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Twice: the handler and the box come again, so the program went on.
        for (int press = 1; press <= 2; ++press) {
            // A new watcher for each press, so the expected number of boxes is that of this press
            // alone, while `calls` runs on over both.
            ErrorBoxWatcher watcher;
            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_EQ(calls, press);
            // Must be an ASSERT, as the checks below index the first box.
            ASSERT_EQ(watcher.Boxes().size(), c.box ? 1U : 0U);
            if (c.box) {
                EXPECT_EQ(watcher.Boxes()[0].text, *c.box);
                EXPECT_EQ(watcher.Boxes()[0].caption, gui::Application->Title());
            }
        }
    }
}

// A button whose application object is gone still shows what leaves its
// handler, with the title the application object would have had.
TEST(ApplicationTest, ButtonWithoutApplicationObjectShowsTheErrorItself)
{
    // Holds the global pointer from its construction on, so it has to be declared before the
    // pointer is set to null. Its destructor puts the pointer back even when an ASSERT leaves the
    // test early; the later tests need the application object.
    struct Restore {
        gui::TApplication* application = gui::Application;
        ~Restore() { gui::Application = application; }
    } restore;
    gui::Application = nullptr;

    QWidget window;
    gui::TButton button(&window);
    int calls = 0;
    button.OnClick = [&](gui::TObject*) {
        ++calls;
        throw rtl::EConvertError("'x' is not a valid integer value");
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ErrorBoxWatcher watcher;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(watcher.Boxes().size(), 1U);
    EXPECT_EQ(watcher.Boxes()[0].text, "'x' is not a valid integer value.");
    EXPECT_EQ(watcher.Boxes()[0].caption,
              gui::TApplication::TitleOfExecutable(QCoreApplication::applicationFilePath()));
}

// Sizes are counted in UTF-16 units, and the mark that replaces the middle counts towards the
// limit. A text one unit past the limit therefore loses two units and gains the mark, which makes
// it exactly `limit` long.
TEST(ApplicationTest, ErrorBoxShortensOnlyVeryLongTexts)
{
    const qsizetype limit = gui::TErrorBox::kDisplayLimit;
    const QString pair = QString::fromUtf8("😀");  // two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        qsizetype shownSize;
    };
    // In the last case the leading "a" shifts the pairs by one unit, so that both cuts would fall
    // inside a pair. Each cut then gives up one more unit, which leaves limit - 2.
    const Case cases[] = {
        {"short", "abc", 3},
        {"at the limit", QString(limit, 'a'), limit},
        {"one past the limit", QString(limit + 1, 'a'), limit},
        {"pairs at both cuts", "a" + pair.repeated(limit), limit - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gui::TErrorBox box("Caption", c.text.toStdString());
        const QString shown = box.text();
        EXPECT_EQ(shown.size(), c.shownSize);
        // Half a surrogate pair has no UTF-8 form and is replaced in the conversion, so a text
        // with a split pair does not survive the way there and back.
        EXPECT_EQ(QString::fromUtf8(shown.toUtf8()), shown) << "a pair was cut in half";
        if (c.text.size() <= limit) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        // U+2026, the ellipsis, is a single unit and occurs in none of the texts, so the first one
        // found is the mark that the box put in.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        // Fails both when there is no mark (-1) and when nothing of the text's start stands before
        // it.
        ASSERT_GT(cut, 0);
        EXPECT_TRUE(c.text.startsWith(shown.left(cut)));
        EXPECT_TRUE(c.text.endsWith(shown.mid(cut + 1)));
    }
}

TEST(ApplicationTest, MissingDescriptionFailsTheCreationAndIsShown)
{
    RemoveFormResources();
    // Set to null first, so that the check after the failed creation does not see a form left by
    // something else.
    Form1 = nullptr;
    std::optional<std::string> message;
    ErrorBoxWatcher watcher;
    try {
        gui::Application->CreateForm(Form1);
    } catch (const rtl::EResNotFound& e) {
        message = e.Message();
        // The message itself carries no full stop; only the box adds one, as the two expected
        // texts below show.
        gui::Application->ShowException(e);
    }
    // Done before the checks, since an ASSERT that fails returns from the test at once and would
    // leave the later tests without the description.
    RestoreFormResources();
    // An empty optional equals no string, so this also fails when CreateForm throws nothing.
    EXPECT_EQ(message, "Resource TForm1 not found");
    EXPECT_EQ(Form1, nullptr);
    ASSERT_EQ(watcher.Boxes().size(), 1U);
    EXPECT_EQ(watcher.Boxes()[0].text, "Resource TForm1 not found.");
}

// Each case constructs a form whose description has one fault and expects the exception to leave
// the constructor with a message that names the form and the faulty part.
TEST(ApplicationTest, DescriptionNamingWhatDoesNotExistFailsTheCreation)
{
    struct Case {
        std::function<void()> create;
        const char* message;
        // When set, the message is `message` followed by the toolkit's own
        // words, which must name this.
        const char* toolkitNames = nullptr;
    };
    const Case cases[] = {
        {[] { TUnknownClassForm f; }, "Error reading form TUnknownClassForm: class TListBox not found"},
        {[] { TUnknownPropertyForm f; }, "Error reading form TUnknownPropertyForm: property Button1.Captoin not found"},
        {[] { TMissingFieldForm f; }, "Error reading form TMissingFieldForm: field Button1 not found"},
        {[] { TWrongFieldClassForm f; },
         "Error reading form TWrongFieldClassForm: field Button1 is not of its control's class"},
        {[] { TMissingHandlerForm f; },
         "Error reading form TMissingHandlerForm: method Button2Click of Button1.OnClick not found"},
        {[] { TUnknownTabStopForm f; }, "Error reading form TUnknownTabStopForm: ", "'Edit9'"},
        {[] { TUnknownBuddyForm f; }, "Error reading form TUnknownBuddyForm: control Edit9 of Label1.Buddy not found"},
        {[] { TWrongRootClassForm f; }, "Error reading form TWrongRootClassForm: the form's class is TForm1"},
    };
    for (const Case& c : cases) {
        // Stands for a form that was created without an exception. It matches no expected message,
        // so such a case fails.
        std::string message = "(none)";
        try {
            c.create();
        } catch (const rtl::Exception& e) {
            message = e.Message();
        }
        if (c.toolkitNames == nullptr) {
            EXPECT_EQ(message, c.message);
        } else {
            EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message);
            // The search starts behind the fixed beginning, so the name has to occur in the
            // toolkit's own words.
            EXPECT_NE(message.find(c.toolkitNames, std::string(c.message).size()), std::string::npos) << message;
        }
    }
}

// The toolkit's warnings while a description is read are faults of the
// description; its debug and info messages go on to whoever listens.
TEST(ApplicationTest, ReadingADescriptionPassesDebugAndInfoMessagesOn)
{
    // Static because a message handler is a plain function pointer, so the lambda below can't
    // capture anything. The list outlives the test and is cleared for a repeated run.
    static QStringList heard;
    heard.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtDebugMsg || type == QtInfoMsg) heard << message;
        });
    std::string fault;
    // The exception is caught here so that the previous handler is put back whether or not the
    // form can be read; the fault is checked only afterwards.
    try {
        TChattyForm form;
        EXPECT_EQ(form.windowTitle(), "hello");
    } catch (const rtl::Exception& e) {
        fault = e.Message();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(heard, QStringList({"debug: hello", "info: hello"}));
}

TEST(ApplicationTest, RunEndsWhenTheMainWindowClosesAlsoAfterAnErrorBox)
{
    gui::Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    constexpr int kPatienceMilliseconds = 20000;
    bool timedOut = false;
    QTimer patience;
    patience.setSingleShot(true);
    // Ends the event loop if closing the form does not, so that a failure shows as `timedOut`
    // instead of a test that hangs.
    QObject::connect(&patience, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    patience.start(kPatienceMilliseconds);
    ErrorBoxWatcher watcher;
    // A timer of zero fires only once the event loop runs, so the input, the click and the closing
    // happen inside Run. "abc" is no integer, which brings the error box; the form is closed after
    // the click has been handled.
    QTimer::singleShot(0, [] {
        Form1->Edit1->setText("abc");
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        Form1->close();
    });
    gui::Application->Run();
    // Tells a Run that ended through the closed window from one that the patience timer had to
    // end.
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(watcher.Boxes().size(), 1U);
}

}  // namespace
