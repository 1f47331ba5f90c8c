// The Windows installer as school IT deploys it: its tables and summary read
// back with msitools, and under Wine (msiexec /qn, in the prefix of the
// fixture wine_prefix) installed per machine and per user, built again,
// upgraded, refused as a downgrade and removed, each test leaving the prefix
// as it found it. The installers beside the build's own are those of
// ui/windows/Window.cmake: a second build of the version, a build of it with
// a product code of its own, and the next version.

#include "CliProcess.h"
#include "MsiTables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const QString kInstaller = MUENZ_WINDOWS_INSTALLER_PATH;
const QString kRebuilt = MUENZ_TEST_INSTALLERS "/rebuilt.msi";
const QString kOwnCode = MUENZ_TEST_INSTALLERS "/own-code.msi";
const QString kNextVersion = MUENZ_TEST_INSTALLERS "/next-version.msi";
const std::string kUninstall = R"(\Software\Microsoft\Windows\CurrentVersion\Uninstall)";
const QString kMachineEnvironment = R"(HKLM\System\CurrentControlSet\Control\Session Manager\Environment)";
const QString kUserEnvironment = R"(HKCU\Environment)";
const std::vector<std::string> kInstalledFiles = {"muenzexperiment.exe", "muenzexperiment-cli.exe",
                                                  "muenzexperiment.html", "LICENSE.txt"};

cli_process::Result Wine(const QStringList& args)
{
    std::vector<std::string> a;
    for (const QString& s : args) a.push_back(s.toStdString());
    return cli_process::RunProcess(MUENZ_WINE, QProcessEnvironment::systemEnvironment(), a);
}

// `text` with every byte beyond ASCII as "?": reg.exe writes its output in
// the OEM code page, so that only the ASCII letters of a value compare.
std::string Ascii(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }, '?');
    return text;
}

// An uninstall entry of the program: its key (the product code) and values.
struct Entry {
    std::string code;
    std::map<std::string, std::string> values;
};

// The uninstall entries whose DisplayName is the program's, under HKLM and
// HKCU (Wine 8 writes a per-user entry under HKLM too; Windows under HKCU).
std::vector<Entry> Entries()
{
    std::vector<Entry> found;
    for (const char* root : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"}) {
        std::istringstream out(Wine({"reg", "query", QString::fromStdString(root + kUninstall), "/s"}).out);
        std::string line;
        std::vector<Entry> keys;
        while (std::getline(out, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("HKEY_", 0) == 0) {
                keys.push_back({line.substr(line.rfind('\\') + 1), {}});
            } else if (!keys.empty() && line.rfind("    ", 0) == 0) {
                const std::size_t type = line.find("    REG_", 4);
                if (type == std::string::npos) continue;
                const std::size_t value = line.find("    ", type + 4);
                keys.back().values[line.substr(4, type - 4)] =
                    value == std::string::npos ? std::string{} : line.substr(value + 4);
            }
        }
        for (Entry& e : keys)
            if (Ascii(e.values["DisplayName"]) == "M?nzexperiment") found.push_back(std::move(e));
    }
    return found;
}

std::string PathOf(const QString& environmentKey)
{
    return Wine({"reg", "query", environmentKey, "/v", "PATH"}).out;
}

QString Prefix()
{
    return qEnvironmentVariable("WINEPREFIX") + "/drive_c/";
}

const QString kMachineFolder = "Program Files/Muenzexperiment/";
// Wine's %LOCALAPPDATA%\Programs, as Windows takes it for a per-user install.
QString UserFolder()
{
    const QStringList users = QDir(Prefix() + "users").entryList({"*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& user : users)
        if (QDir(Prefix() + "users/" + user + "/AppData/Local").exists())
            return "users/" + user + "/AppData/Local/Programs/Muenzexperiment/";
    return {};
}

// The files of the program in the prefix, anywhere.
QStringList InstalledFiles()
{
    QStringList found;
    QDirIterator it(Prefix(), {"muenzexperiment*", "LICENSE.txt", "*nzexperiment*.lnk"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains("/windows/")) found << path;
    }
    return found;
}

// msiexec's exit codes, as a Unix process ends with them: their low 8 bits.
constexpr int kSuccess = 0;
constexpr int kFatalError = 1603 & 0xFF;
constexpr int kAnotherBuildInstalled = 1638 & 0xFF;

int Msiexec(const QStringList& args)
{
    return Wine(QStringList{"msiexec"} + args + QStringList{"/qn", "/norestart"}).status;
}

// The prefix before and after each test: nothing of the program in it.
class WindowsInstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kInstaller)) << kInstaller.toStdString();
        ASSERT_TRUE(Entries().empty()) << "an earlier test left an uninstall entry";
    }

    void TearDown() override
    {
        for (const Entry& e : Entries()) Msiexec({"/x", QString::fromStdString(e.code)});
        EXPECT_TRUE(Entries().empty());
        EXPECT_EQ(InstalledFiles().join('\n').toStdString(), "");
    }

    // The one uninstall entry there is, of the installer `msi`.
    static void ExpectOneEntryOf(const QString& msi)
    {
        const std::vector<Entry> entries = Entries();
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(entries.front().code, msi_tables::Property(msi, "ProductCode"));
        EXPECT_EQ(entries.front().values.at("DisplayVersion"), msi_tables::Property(msi, "ProductVersion"));
    }

    // Nothing of the program is left: no entry, no file, nothing on PATH.
    static void ExpectRemoved()
    {
        EXPECT_TRUE(Entries().empty());
        EXPECT_EQ(InstalledFiles().join('\n').toStdString(), "");
        EXPECT_EQ(PathOf(kMachineEnvironment).find("Muenzexperiment"), std::string::npos);
        EXPECT_EQ(PathOf(kUserEnvironment).find("Muenzexperiment"), std::string::npos);
    }
};

TEST(WindowsInstallerTables, TheProductCodeIsTheVersionsAndTheSameInEveryBuild)
{
    const QUuid upgrade(QStringLiteral(MUENZ_UPGRADE_CODE));
    struct Case {
        QString msi;
        bool ownCode;
    };
    for (const Case& c : {Case{kInstaller, false}, Case{kRebuilt, false}, Case{kNextVersion, false},
                          Case{kOwnCode, true}}) {
        const std::string version = msi_tables::Property(c.msi, "ProductVersion");
        const std::string derived =
            QUuid::createUuidV5(upgrade, QByteArray::fromStdString(version)).toString().toUpper().toStdString();
        const std::string code = msi_tables::Property(c.msi, "ProductCode");
        EXPECT_EQ(code == derived, !c.ownCode) << c.msi.toStdString() << ": " << code << ", version " << version;
        EXPECT_EQ(msi_tables::Property(c.msi, "UpgradeCode"), "{" MUENZ_UPGRADE_CODE "}") << c.msi.toStdString();
    }
    EXPECT_EQ(msi_tables::Property(kRebuilt, "ProductVersion"), MUENZ_VERSION);
    EXPECT_NE(msi_tables::Property(kNextVersion, "ProductVersion"), MUENZ_VERSION);
    // A rebuild is another package of the same product.
    EXPECT_NE(msi_tables::Summary(kInstaller).at(9), msi_tables::Summary(kRebuilt).at(9));
}

// The tables as msitools read them back in the database's code page, which
// must be 1252; and the summary information's bytes, in 1252, the code page
// it declares: "ü" is the one byte 0xFC.
TEST(WindowsInstallerTables, TheTextsAreStoredInCodePage1252)
{
    EXPECT_EQ(msi_tables::Codepage(kInstaller), "1252");
    EXPECT_EQ(msi_tables::Property(kInstaller, "ProductName"), "Münzexperiment");
    EXPECT_EQ(msi_tables::Property(kInstaller, "Manufacturer"), MUENZ_PUBLISHER);

    const std::map<int, std::string> summary = msi_tables::Summary(kInstaller);
    const std::map<int, std::string> expected = {
        {1, "1252"},
        {3, QString("Münzexperiment " MUENZ_VERSION).toLatin1().toStdString()},
        {4, QString(MUENZ_PUBLISHER).toLatin1().toStdString()},
        {7, "x64;1031"},
    };
    for (const auto& [id, value] : expected) EXPECT_EQ(summary.at(id), value) << "summary property " << id;
    for (const auto& [id, value] : summary) {
        if (!expected.contains(id)) EXPECT_EQ(Ascii(value), value) << "summary property " << id << " beyond ASCII";
    }
}

TEST(WindowsInstallerTables, PropertiesUpgradesAndFileVersions)
{
    const std::map<std::string, std::string> properties = {
        {"ALLUSERS", "2"},            // per machine, or per user with MSIINSTALLPERUSER=1
        {"MSIINSTALLPERUSER", ""},    // per machine unless the command line says otherwise
        {"LIMITUI", "1"},             // a double click shows the basic progress
        {"ARPNOMODIFY", "1"},         // no "Change" that leads nowhere
        {"ARPURLINFOABOUT", ""},      // no made-up address
        {"ProductLanguage", "1031"},
    };
    for (const auto& [name, value] : properties) EXPECT_EQ(msi_tables::Property(kInstaller, name), value) << name;

    const std::string upgrade = "{" MUENZ_UPGRADE_CODE "}";
    std::vector<msi_tables::Row> upgrades = msi_tables::Table(kInstaller, "Upgrade");
    std::sort(upgrades.begin(), upgrades.end());
    const std::vector<msi_tables::Row> expectedUpgrades = {
        // Every version up to this one, both ends included, is removed first.
        {upgrade, "0.0.0", MUENZ_VERSION, "", "768", "", "OLDERVERSIONFOUND"},
        // A newer one is only detected, and stops the installation.
        {upgrade, MUENZ_VERSION, "", "", "2", "", "NEWERVERSIONFOUND"},
    };
    EXPECT_EQ(upgrades, expectedUpgrades);
    EXPECT_EQ(msi_tables::Table(kInstaller, "LaunchCondition"),
              (std::vector<msi_tables::Row>{
                  {"NOT NEWERVERSIONFOUND", "Eine neuere Version von Münzexperiment ist bereits installiert."}}));

    std::map<std::string, std::pair<std::string, std::string>> versions;
    for (const msi_tables::Row& file : msi_tables::Table(kInstaller, "File")) versions[file.at(2)] = {file.at(4), file.at(5)};
    const std::pair<std::string, std::string> program = {MUENZ_VERSION ".0", "1031"};
    EXPECT_EQ(versions["muenzexperiment.exe"], program);
    EXPECT_EQ(versions["muenzexperiment-cli.exe"], program);
}

TEST_F(WindowsInstallerTest, PerMachineItCarriesEverythingAndRemovalByProductCodeLeavesNothing)
{
    ASSERT_EQ(Msiexec({"/i", kInstaller}), kSuccess);
    for (const std::string& file : kInstalledFiles)
        EXPECT_TRUE(QFile::exists(Prefix() + kMachineFolder + QString::fromStdString(file))) << file;
    ExpectOneEntryOf(kInstaller);
    const Entry entry = Entries().front();
    EXPECT_EQ(Ascii(entry.values.at("Publisher")), Ascii(QString(MUENZ_PUBLISHER).toLatin1().toStdString()));
    EXPECT_EQ(entry.values.at("InstallLocation"), R"(C:\Program Files\Muenzexperiment\)");
    EXPECT_EQ(entry.values.at("NoModify"), "0x1");
    EXPECT_EQ(entry.values.at("URLInfoAbout"), "");
    EXPECT_NE(PathOf(kMachineEnvironment).find(R"(;C:\Program Files\Muenzexperiment\)"), std::string::npos)
        << PathOf(kMachineEnvironment);
    QStringList shortcuts;
    for (const QString& path : InstalledFiles())
        if (path.endsWith(".lnk")) shortcuts << QFileInfo(path).fileName();
    shortcuts.sort();
    EXPECT_EQ(shortcuts.join(", ").toStdString(), "Münzexperiment im Browser.lnk, Münzexperiment.lnk");

    ASSERT_EQ(Msiexec({"/x", QString::fromStdString(entry.code)}), kSuccess);
    ExpectRemoved();
    EXPECT_FALSE(QDir(Prefix() + kMachineFolder).exists());
}

// Every build of a version is one product, that either build removes; a
// build of it with another product code (as every build had before the
// code was derived from the version) is replaced; the next version replaces
// this one, which then is refused (1603, with the launch condition's
// message) and changes nothing. Windows refuses a second build of an
// installed version with 1638 and keeps the first; Wine 8 installs it over
// the first: either way there is one entry.
TEST_F(WindowsInstallerTest, EachVersionIsOneProductAndOnlyANewerOneReplacesIt)
{
    ASSERT_EQ(Msiexec({"/i", kOwnCode}), kSuccess);
    ExpectOneEntryOf(kOwnCode);
    ASSERT_EQ(Msiexec({"/i", kInstaller}), kSuccess);
    ExpectOneEntryOf(kInstaller);
    const int again = Msiexec({"/i", kRebuilt});
    EXPECT_TRUE(again == kSuccess || again == kAnotherBuildInstalled) << again;
    ExpectOneEntryOf(kInstaller);
    ASSERT_EQ(Msiexec({"/x", kRebuilt}), kSuccess);
    ExpectRemoved();

    ASSERT_EQ(Msiexec({"/i", kInstaller}), kSuccess);
    ASSERT_EQ(Msiexec({"/i", kNextVersion}), kSuccess);
    ExpectOneEntryOf(kNextVersion);
    EXPECT_EQ(Msiexec({"/i", kInstaller}), kFatalError);
    ExpectOneEntryOf(kNextVersion);
    for (const std::string& file : kInstalledFiles)
        EXPECT_TRUE(QFile::exists(Prefix() + kMachineFolder + QString::fromStdString(file))) << file;
    ASSERT_EQ(Msiexec({"/x", kNextVersion}), kSuccess);
    ExpectRemoved();
}

// Per user: into the user's programs folder and onto the user's PATH, with
// the icon's value under HKCU. Wine 8 does not read MSIINSTALLPERUSER, so the
// command line also empties ALLUSERS, as Windows does for it; and it takes
// the context of a removal from the command line, not from the installed
// product as Windows does, so the removal says it too.
TEST_F(WindowsInstallerTest, PerUserItGoesIntoTheUsersFolderAndPathAndUpgradesThere)
{
    const QStringList perUser = {"MSIINSTALLPERUSER=1", "ALLUSERS="};
    ASSERT_EQ(Msiexec(QStringList{"/i", kInstaller} + perUser), kSuccess);
    const QString folder = UserFolder();
    ASSERT_FALSE(folder.isEmpty());
    for (const std::string& file : kInstalledFiles)
        EXPECT_TRUE(QFile::exists(Prefix() + folder + QString::fromStdString(file))) << file;
    EXPECT_FALSE(QDir(Prefix() + kMachineFolder).exists());
    ExpectOneEntryOf(kInstaller);
    EXPECT_NE(Entries().front().values.at("InstallLocation").find(R"(\AppData\Local\Programs\Muenzexperiment\)"),
              std::string::npos);
    const std::string userPath = PathOf(kUserEnvironment);
    EXPECT_NE(userPath.find(R"(\AppData\Local\Programs\Muenzexperiment\)"), std::string::npos) << userPath;
    EXPECT_EQ(PathOf(kMachineEnvironment).find("Muenzexperiment"), std::string::npos);
    const std::string code = msi_tables::Property(kInstaller, "ProductCode");
    EXPECT_EQ(Wine({"reg", "query", QString::fromStdString("HKCU" + kUninstall + "\\" + code), "/v", "DisplayIcon"}).status, 0);

    ASSERT_EQ(Msiexec(QStringList{"/i", kNextVersion} + perUser), kSuccess);
    ExpectOneEntryOf(kNextVersion);
    EXPECT_TRUE(QFile::exists(Prefix() + folder + "muenzexperiment.exe"));
    ASSERT_EQ(Msiexec(QStringList{"/x", kNextVersion} + perUser), kSuccess);
    ExpectRemoved();
}

}  // namespace
