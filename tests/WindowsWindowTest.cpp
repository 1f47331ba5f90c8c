// The Windows build of the window under Wine, driven as a user drives it:
// xdotool moves the mouse, clicks and types on a virtual X display with a
// window manager, and window_reader.exe reads the window from outside
// (WM_GETTEXT and the like). The memo after a sequence of runs holds the
// command line's report of the same counts with CR LF line ends; each failed
// run shows the error box with the command line's message. Needs the Wine
// prefix of the fixture wine_prefix (with the fonts of fonts-wine copied
// into it), and starts its own Xvfb and openbox.

#include "CliProcess.h"
#include "MsiTables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kProcessMs = 60000;
constexpr auto kPatience = 60s;       // for a window, a run, an error box
constexpr auto kPoll = 100ms;
constexpr int kDesignDpi = 96;
constexpr int kLargeDpi = 144;
const QString kInternational = R"(HKCU\Control Panel\International)";
const QString kDesktop = R"(HKCU\Control Panel\Desktop)";

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Control {
    std::string cls;
    int id = 0;
    Rect client;  // in the form's client area
    Rect screen;
    bool tabStop = false;
    bool checked = false;
    std::string text;
};

struct ErrorBox {
    bool shown = false;
    Rect screen;
    std::string caption;
    std::vector<std::string> texts;
    std::vector<std::pair<Rect, std::string>> buttons;
    bool icon = false;
};

struct State {
    bool found = false;
    bool enabled = false;
    bool visible = false;
    Rect frame;
    int clientWidth = 0;
    int clientHeight = 0;
    int dpi = 0;
    std::string title;
    std::vector<Control> controls;
    int memoLines = 0;  // on the screen: wrapped pieces count
    bool memoHorizontalBar = false;
    bool memoVerticalBar = false;
    int focus = 0;
    int selectionStart = -1;
    int selectionEnd = -1;
    ErrorBox box;

    // The first control of class `cls` (and text `text`, unless empty), if
    // any: a read while the window is busy can come back without its
    // controls, which a wait takes as "not yet".
    [[nodiscard]] const Control* Lookup(const std::string& cls, const std::string& text = {}) const
    {
        for (const Control& c : controls)
            if (c.cls == cls && (text.empty() || c.text == text)) return &c;
        return nullptr;
    }

    [[nodiscard]] const Control& Find(const std::string& cls, const std::string& text = {}) const
    {
        if (const Control* c = Lookup(cls, text)) return *c;
        throw std::runtime_error("no control " + cls + " " + text);
    }
};

// What is left of `line` after its first `words` words.
std::string Rest(const std::string& line, int words)
{
    std::size_t at = 0;
    for (int i = 0; i < words; ++i) {
        at = line.find(' ', at);
        if (at == std::string::npos) return {};
        ++at;
    }
    return line.substr(at);
}

Rect ReadRect(std::istringstream& in)
{
    Rect r;
    in >> r.x >> r.y >> r.width >> r.height;
    return r;
}

State Parse(const std::string& text)
{
    State s;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "form") {
            s.found = true;
            in >> s.enabled >> s.visible;
            s.frame = ReadRect(in);
            in >> s.clientWidth >> s.clientHeight >> s.dpi;
            s.title = Rest(line, 10);
        } else if (kind == "control") {
            Control c;
            in >> c.cls >> c.id;
            c.client = ReadRect(in);
            in >> c.screen.x >> c.screen.y >> c.tabStop >> c.checked;
            c.screen.width = c.client.width;
            c.screen.height = c.client.height;
            c.text = Rest(line, 11);
            s.controls.push_back(c);
        } else if (kind == "memo") {
            in >> s.memoLines >> s.memoHorizontalBar >> s.memoVerticalBar;
        } else if (kind == "focus") {
            in >> s.focus;
        } else if (kind == "selection") {
            in >> s.selectionStart >> s.selectionEnd;
        } else if (kind == "errorbox") {
            s.box.shown = true;
            s.box.screen = ReadRect(in);
            s.box.caption = Rest(line, 5);
        } else if (kind == "errortext") {
            s.box.texts.push_back(Rest(line, 1));
        } else if (kind == "erroricon") {
            s.box.icon = true;
        } else if (kind == "errorbutton") {
            const Rect r = ReadRect(in);
            s.box.buttons.emplace_back(r, Rest(line, 5));
        }
    }
    return s;
}

cli_process::Result RunTool(const QString& program, const QStringList& args)
{
    std::vector<std::string> a;
    for (const QString& s : args) a.push_back(s.toStdString());
    return cli_process::RunProcess(program, QProcessEnvironment::systemEnvironment(), a);
}

cli_process::Result Wine(QStringList args)
{
    return RunTool(MUENZ_WINE, args);
}

void Xdotool(const QStringList& args)
{
    ASSERT_EQ(RunTool("xdotool", args).status, 0) << args.join(' ').toStdString();
}

// Waits until `done` holds; false after kPatience.
bool WaitFor(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

State ReadState()
{
    return Parse(Wine({MUENZ_WINDOW_READER_PATH, "state"}).out);
}

// Whether a fresh read of the window has the control of class `cls` (and
// text `text`, unless empty) and it passes `holds`; a read without the
// control, as while the window is busy, does not.
bool ControlHolds(const std::string& cls, const std::string& text, const std::function<bool(const Control&)>& holds)
{
    const State s = ReadState();
    const Control* c = s.Lookup(cls, text);
    return c != nullptr && holds(*c);
}

std::string ReadMemo()
{
    return Wine({MUENZ_WINDOW_READER_PATH, "memo"}).out;
}

void SetRegistry(const QString& key, const QString& value, const QString& type, const QString& data)
{
    ASSERT_EQ(Wine({"reg", "add", key, "/v", value, "/t", type, "/d", data, "/f"}).status, 0);
}

void DeleteRegistry(const QString& key, const QString& value)
{
    Wine({"reg", "delete", key, "/v", value, "/f"});
}

// The command line's report of `args` with CR LF line ends, and the error
// box texts of its failed runs.
struct Report {
    std::string memo;
    std::vector<std::string> errors;
};

Report CommandLine(const std::vector<std::string>& args, const QString& locale)
{
    const cli_process::Result r = cli_process::RunCli(args, locale);
    Report report;
    for (const char c : r.out) {
        if (c == '\n') report.memo += '\r';
        report.memo += c;
    }
    std::istringstream err(r.err);
    std::string line;
    const std::string prefix = "muenzexperiment-cli: ";
    while (std::getline(err, line)) report.errors.push_back(line.substr(prefix.size()));
    return report;
}

void ClickAt(int x, int y)
{
    Xdotool({"mousemove", QString::number(x), QString::number(y), "click", "1"});
}

void Click(const Rect& r)
{
    ClickAt(r.x + r.width / 2, r.y + r.height / 2);
}

// Ends the Wine server and waits until it has gone: a program started while
// the last one is still going down can reach it, and through it a desktop
// whose display is already closed, and then shows no window.
void StopWineServer()
{
    RunTool("wineserver", {"--kill"});
    RunTool("wineserver", {"--wait"});
}

// Whether the window manager has made the program's window the active one.
bool WindowActive()
{
    const cli_process::Result r = RunTool("xdotool", {"getactivewindow", "getwindowname"});
    return r.status == 0 && r.out.find("nzexperiment - ") != std::string::npos;
}

// The virtual display and window manager of the suite, and a Wine server
// that runs on it (the prefix's own, made without a display, is stopped
// first, and again at the end, so that the tests after these find none).
class WindowsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(QFile::exists(MUENZ_WINDOWS_WINDOW_PATH)) << MUENZ_WINDOWS_WINDOW_PATH;
        StopWineServer();
        display_ = new QProcess;
        display_->start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(display_->waitForStarted(kProcessMs));
        ASSERT_TRUE(WaitFor([] { return display_->canReadLine() || display_->waitForReadyRead(100); }));
        const QString number = QString::fromLatin1(display_->readLine()).trimmed();
        qputenv("DISPLAY", (":" + number).toLatin1());
        windowManager_ = new QProcess;
        windowManager_->start("openbox", {});
        ASSERT_TRUE(WaitFor([] { return RunTool("wmctrl", {"-m"}).status == 0; }));
    }

    static void TearDownTestSuite()
    {
        StopWineServer();
        for (QProcess* p : {windowManager_, display_}) {
            if (p == nullptr) continue;
            p->kill();
            p->waitForFinished(kProcessMs);
            delete p;
        }
        windowManager_ = display_ = nullptr;
    }

    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(kProcessMs);
        }
    }

    // Starts `exe` under Wine and waits until its form is shown.
    State Start(const QString& exe = MUENZ_WINDOWS_WINDOW_PATH)
    {
        program_.start(MUENZ_WINE, {exe});
        EXPECT_TRUE(program_.waitForStarted(kProcessMs));
        State s;
        EXPECT_TRUE(WaitFor([&] {
            s = ReadState();
            return s.found && s.visible;
        })) << "no window; the program " << (program_.state() == QProcess::NotRunning ? "ended" : "runs")
            << ", its error output: " << program_.readAllStandardError().toStdString();
        // The window manager activates the new window; until then keys go elsewhere.
        EXPECT_TRUE(WaitFor(WindowActive)) << "the window is not active";
        return s;
    }

    // Closes the window as a user does and returns the exit code.
    int Close()
    {
        Xdotool({"key", "alt+F4"});
        if (!program_.waitForFinished(kProcessMs)) return -1;
        return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
    }

    // Sets the check box to `ticked` with clicks, the count with keys, and
    // presses the button with the mouse.
    void StartRun(const std::string& count, bool ticked)
    {
        // A read while the window is still busy with the run before can come
        // back without its controls.
        State s;
        ASSERT_TRUE(WaitFor([&] {
            s = ReadState();
            return s.Lookup("Button", "Versuche Anzeigen") != nullptr && s.Lookup("Edit") != nullptr &&
                   s.Lookup("Button", "Versuch starten") != nullptr;
        })) << "the window shows no controls";
        if (s.Find("Button", "Versuche Anzeigen").checked != ticked) {
            Click(s.Find("Button", "Versuche Anzeigen").screen);
            ASSERT_TRUE(WaitFor([&] {
                return ControlHolds("Button", "Versuche Anzeigen", [&](const Control& c) { return c.checked == ticked; });
            }));
        }
        Click(s.Find("Edit").screen);
        Xdotool({"key", "End", "shift+Home", "BackSpace"});
        if (!count.empty()) Xdotool({"type", "--delay", "20", "--", QString::fromStdString(count)});
        ASSERT_TRUE(WaitFor([&] {
            return ControlHolds("Edit", {}, [&](const Control& c) { return c.text == count; });
        })) << count;
        Click(s.Find("Button", "Versuch starten").screen);
    }

    // Waits for the error box, checks it against `text`, and dismisses it.
    void ExpectErrorBox(const std::string& caption, const std::string& text)
    {
        State s;
        ASSERT_TRUE(WaitFor([&] {
            s = ReadState();
            return s.box.shown;
        })) << "no error box for " << text;
        EXPECT_EQ(s.box.caption, caption);
        EXPECT_EQ(s.box.texts, std::vector<std::string>{text});
        EXPECT_TRUE(s.box.icon);
        ASSERT_EQ(s.box.buttons.size(), 1U);
        EXPECT_EQ(s.box.buttons.front().second, "OK");
        EXPECT_FALSE(s.enabled) << "the form is enabled while the error box is up";
        Click(s.box.buttons.front().first);
        ASSERT_TRUE(WaitFor([&] {
            s = ReadState();
            return !s.box.shown && s.enabled;
        }));
        EXPECT_EQ(std::stoi(Wine({MUENZ_WINDOW_READER_PATH, "fpu"}).out, nullptr, 16) & 0x1F3F, 0x1332);
    }

    // Types and clicks the runs of `args` (command-line arguments: --show,
    // --hide and counts) into a freshly started window, and compares the
    // memo after each run with the command line's report.
    void RunSequence(const std::vector<std::string>& args, const QString& locale = "C.UTF-8",
                     const std::string& caption = "muenzexperiment")
    {
        Start();
        bool show = false;
        std::vector<std::string> done;
        std::size_t errors = 0;
        for (const std::string& a : args) {
            done.push_back(a);
            if (a == "--show" || a == "--hide") {
                show = a == "--show";
                continue;
            }
            const Report expected = CommandLine(done, locale);
            StartRun(a, show);
            std::string memo;
            EXPECT_TRUE(WaitFor([&] { return (memo = ReadMemo()) == expected.memo; }))
                << "after the count '" << a << "' the memo holds\n" << memo << "\ninstead of\n" << expected.memo;
            if (expected.errors.size() > errors) ExpectErrorBox(caption, expected.errors.back());
            errors = expected.errors.size();
        }
        EXPECT_EQ(Close(), 0);
    }

    static inline QProcess* display_ = nullptr;
    static inline QProcess* windowManager_ = nullptr;
    QProcess program_;
};

TEST_F(WindowsWindowTest, RunsGiveTheCommandLinesReport)
{
    RunSequence({"10000", "--show", "20", "--hide", "abc", "", "0", "1000", "--show", "0", "--hide", "$ff", "-5"});
}

TEST_F(WindowsWindowTest, ListedRunsAfterAFreshStart)
{
    RunSequence({"--show", "5", "--hide", "100000", "--show", "300"});
}

TEST_F(WindowsWindowTest, TheSeparatorComesFromTheRegionalSettings)
{
    SetRegistry(kInternational, "sDecimal", "REG_SZ", ",");
    RunSequence({"10000"}, "de_DE.UTF-8");
    DeleteRegistry(kInternational, "sDecimal");
}

TEST_F(WindowsWindowTest, AfterASettingsBroadcastTheRunsGoOn)
{
    SetRegistry(kInternational, "sDecimal", "REG_SZ", ",");
    Start();
    StartRun("10000", false);
    const std::string first = CommandLine({"10000"}, "de_DE.UTF-8").memo;
    EXPECT_TRUE(WaitFor([&] { return ReadMemo() == first; }));
    ASSERT_EQ(Wine({MUENZ_WINDOW_READER_PATH, "broadcast"}).status, 0);
    StartRun("10000", false);
    const std::string both = CommandLine({"10000", "10000"}, "de_DE.UTF-8").memo;
    EXPECT_TRUE(WaitFor([&] { return ReadMemo() == both; }));
    EXPECT_EQ(Close(), 0);
    DeleteRegistry(kInternational, "sDecimal");
}

TEST_F(WindowsWindowTest, StartStateFocusAndKeys)
{
    State s = Start();
    EXPECT_EQ(s.title, "Münzexperiment - https://muenzexperiment.example.org");
    EXPECT_EQ(ReadMemo(), "");
    EXPECT_EQ(s.Find("Edit").text, "10000");
    EXPECT_FALSE(s.Find("Button", "Versuche Anzeigen").checked);
    const int button = s.Find("Button", "Versuch starten").id;
    const int edit = s.Find("Edit").id;
    const int memo = s.Find("Memo").id;
    const int check = s.Find("Button", "Versuche Anzeigen").id;
    EXPECT_EQ(s.focus, button);
    // Tab goes round the tab order; entering the edit box selects its text,
    // and Tab in the memo moves on instead of inserting a tab.
    for (const int next : {edit, memo, check, button}) {
        Xdotool({"key", "Tab"});
        ASSERT_TRUE(WaitFor([&] { return (s = ReadState()).focus == next; })) << "focus " << s.focus;
        if (next == edit) {
            EXPECT_EQ(s.selectionStart, 0);
            EXPECT_EQ(s.selectionEnd, 5);
        }
    }
    EXPECT_EQ(ReadMemo(), "");
    // Esc presses nothing; Enter presses the focused button.
    Xdotool({"key", "Escape", "Return"});
    const std::string expected = CommandLine({"10000"}, "C.UTF-8").memo;
    EXPECT_TRUE(WaitFor([&] { return ReadMemo() == expected; }));
    // Enter in the edit box presses nothing; a click toggles the check box.
    Xdotool({"key", "Tab", "Return"});
    Click(s.Find("Button", "Versuche Anzeigen").screen);
    EXPECT_TRUE(WaitFor([] {
        return ControlHolds("Button", "Versuche Anzeigen", [](const Control& c) { return c.checked; });
    }));
    EXPECT_EQ(ReadMemo(), expected);
    EXPECT_EQ(Close(), 0);
}

TEST_F(WindowsWindowTest, TextTypedIntoTheMemoStaysAndLongLinesWrap)
{
    State s = Start();
    EXPECT_TRUE(s.memoVerticalBar);
    EXPECT_FALSE(s.memoHorizontalBar);
    // Typed at the end without Enter: the run's blank first line only
    // supplies the line break, so the report follows on the next line.
    const std::string typed = "xyz " + std::string(150, 'w');
    Click(s.Find("Memo").screen);
    Xdotool({"type", "--delay", "5", "--", QString::fromStdString(typed)});
    ASSERT_TRUE(WaitFor([&] { return ReadMemo() == typed; }));
    Click(s.Find("Button", "Versuch starten").screen);
    const std::string expected = typed + CommandLine({"10000"}, "C.UTF-8").memo;
    EXPECT_TRUE(WaitFor([&] { return ReadMemo() == expected; }));
    // The typed line is wider than the memo: more lines on the screen than
    // it and the report's four, and the empty one after its line break.
    EXPECT_GT(ReadState().memoLines, 1 + 4 + 1);
    EXPECT_EQ(Close(), 0);
}

// Every control at its described place and size scaled by dpi/96; the labels
// sized to their captions, within a pixel of the description at 96 dpi.
void ExpectLayout(const State& s, int dpi)
{
    struct Described {
        std::string cls;
        std::string text;
        Rect bounds;
    };
    const Described described[] = {
        {"Static", "Anzahl Wiederholungen:", {8, 24, 116, 13}}, {"Static", "Auswertung: ", {8, 56, 62, 13}},
        {"Button", "Versuch starten", {40, 312, 185, 33}},      {"Edit", "", {128, 24, 89, 21}},
        {"Memo", "", {8, 72, 569, 233}},                        {"Button", "Versuche Anzeigen", {408, 24, 137, 17}},
    };
    const auto scaled = [dpi](int v) { return (v * dpi + kDesignDpi / 2) / kDesignDpi; };
    for (const Described& d : described) {
        const Control& c = s.Find(d.cls, d.text);
        EXPECT_EQ(c.client.x, scaled(d.bounds.x)) << d.cls << " " << d.text;
        EXPECT_EQ(c.client.y, scaled(d.bounds.y)) << d.cls << " " << d.text;
        const int slack = d.cls == "Static" ? scaled(2) : 0;
        EXPECT_NEAR(c.client.width, scaled(d.bounds.width), slack) << d.cls << " " << d.text;
        EXPECT_NEAR(c.client.height, scaled(d.bounds.height), slack) << d.cls << " " << d.text;
    }
    EXPECT_EQ(s.dpi, dpi);
    EXPECT_EQ(s.frame.x, 211);
    EXPECT_EQ(s.frame.y, 239);
    EXPECT_EQ(s.frame.width, scaled(594));
    EXPECT_EQ(s.frame.height, scaled(382));
}

TEST_F(WindowsWindowTest, LayoutAt96And144Dpi)
{
    ExpectLayout(Start(), kDesignDpi);
    EXPECT_EQ(Close(), 0);
    // Wine reads the dpi when its server starts.
    SetRegistry(kDesktop, "LogPixels", "REG_DWORD", QString::number(kLargeDpi));
    StopWineServer();
    ExpectLayout(Start(), kLargeDpi);
    EXPECT_EQ(Close(), 0);
    DeleteRegistry(kDesktop, "LogPixels");
    StopWineServer();
}

TEST_F(WindowsWindowTest, TheTitleComesFromTheExecutablesName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::pair<const char*, const char*> cases[] = {{"SAMPLE.V2.EXE", "Sample"}, {"ALPHA.EXE", "Alpha"}};
    for (const auto& [file, title] : cases) {
        const QString exe = dir.filePath(file);
        ASSERT_TRUE(QFile::copy(MUENZ_WINDOWS_WINDOW_PATH, exe));
        Start(exe);
        StartRun("abc", false);
        ExpectErrorBox(title, "'abc' is not a valid integer value.");
        EXPECT_EQ(Close(), 0);
    }
}

TEST_F(WindowsWindowTest, WithoutItsDescriptionTheProgramShowsTheErrorAndEnds)
{
    program_.start(MUENZ_WINE, {MUENZ_WINDOWS_NO_FORM_PATH});
    ASSERT_TRUE(program_.waitForStarted(kProcessMs));
    State s;
    ASSERT_TRUE(WaitFor([&] {
        s = Parse(Wine({MUENZ_WINDOW_READER_PATH, "errorbox"}).out);
        return s.box.shown;
    }));
    EXPECT_EQ(s.box.caption, "muenzexperiment-without-form");
    EXPECT_EQ(s.box.texts, std::vector<std::string>{"Resource TForm1 not found."});
    ASSERT_EQ(s.box.buttons.size(), 1U);
    Click(s.box.buttons.front().first);
    ASSERT_TRUE(program_.waitForFinished(kProcessMs));
    EXPECT_EQ(program_.exitCode(), 0);
}

// The Start-menu shortcuts of the prefix to the program.
QStringList Shortcuts()
{
    QStringList found;
    QDirIterator it(qEnvironmentVariable("WINEPREFIX") + "/drive_c", {"*.lnk"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains("Start Menu") && path.contains("nzexperiment")) found << path;
    }
    return found;
}

TEST_F(WindowsWindowTest, TheInstallerPutsTheProgramInPlaceStartsItFromItsShortcutAndRemovesIt)
{
    const QString installer = MUENZ_WINDOWS_INSTALLER_PATH;
    const std::string code = msi_tables::Property(installer, "ProductCode");
    ASSERT_FALSE(code.empty());
    const QString entry = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\)" + QString::fromStdString(code);
    const QString folder = qEnvironmentVariable("WINEPREFIX") + "/drive_c/Program Files/Muenzexperiment/";

    ASSERT_EQ(Wine({"msiexec", "/i", installer, "/qn"}).status, 0);
    EXPECT_TRUE(QFile::exists(folder + "muenzexperiment.exe"));
    EXPECT_TRUE(QFile::exists(folder + "muenzexperiment-cli.exe"));
    const cli_process::Result version = Wine({"reg", "query", entry, "/v", "DisplayVersion"});
    EXPECT_NE(version.out.find(MUENZ_VERSION), std::string::npos) << version.out;
    const cli_process::Result icon = Wine({"reg", "query", entry, "/v", "DisplayIcon"});
    EXPECT_NE(icon.out.find(R"(\Muenzexperiment\muenzexperiment.exe,0)"), std::string::npos) << icon.out;
    // The window's shortcut beside the page's, "Münzexperiment im Browser".
    const QStringList shortcuts = Shortcuts();
    ASSERT_EQ(shortcuts.size(), 2) << shortcuts.join(' ').toStdString();
    const QStringList window = shortcuts.filter("/Münzexperiment.lnk");
    ASSERT_EQ(window.size(), 1) << shortcuts.join(' ').toStdString();

    ASSERT_EQ(Wine({"start", "/unix", window.front()}).status, 0);
    State s;
    ASSERT_TRUE(WaitFor([&] { return (s = ReadState()).found && s.visible; })) << "no window from the shortcut";
    EXPECT_EQ(s.title, "Münzexperiment - https://muenzexperiment.example.org");
    EXPECT_TRUE(WaitFor(WindowActive)) << "the window is not active";
    Xdotool({"key", "alt+F4"});
    EXPECT_TRUE(WaitFor([&] { return !ReadState().found; }));

    ASSERT_EQ(Wine({"msiexec", "/x", installer, "/qn"}).status, 0);
    EXPECT_FALSE(QFile::exists(folder + "muenzexperiment.exe"));
    EXPECT_FALSE(QFile::exists(folder + "muenzexperiment-cli.exe"));
    EXPECT_NE(Wine({"reg", "query", entry}).status, 0) << "the uninstall entry stays";
    EXPECT_TRUE(Shortcuts().isEmpty());
}

}  // namespace
