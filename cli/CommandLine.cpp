/*
 * Switches the output streams first, then collects the arguments. On Windows the wide command line
 * is split and each piece converted to UTF-8; if the split fails, or on other systems, argv is
 * copied unchanged. The saved code page links the switch to the handler run at exit.
 */
#include "cli/CommandLine.h"

#if defined(_WIN32)
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#endif

namespace cli {

namespace {

std::vector<std::string> ArgumentsAsTheyStand(int argc, char* argv[])
{
    return std::vector<std::string>(argv, argv + argc);
}

#if defined(_WIN32)

// The console's output code page before the program set UTF-8; put back
// when the process ends.
UINT savedConsoleCodePage = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(savedConsoleCodePage); }

bool IsConsole(DWORD standardHandle)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

void WriteBytesAsTheyStand()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
        savedConsoleCodePage = GetConsoleOutputCP();
        // The handler is registered only if the page really changed, so a console already on UTF-8
        // is left alone.
        if (savedConsoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCodePage);
    }
}

// `text` as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8(const wchar_t* text)
{
    const int length = static_cast<int>(std::wcslen(text));
    // WideCharToMultiByte rejects a length of 0, so an empty argument returns here.
    if (length == 0) return {};
    // This call only measures. The explicit length leaves out the terminator: two ASCII letters
    // give exactly 2 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

#endif

}  // namespace

std::vector<std::string> StartCommandLine(int argc, char* argv[])
{
#if defined(_WIN32)
    WriteBytesAsTheyStand();
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return ArgumentsAsTheyStand(argc, argv);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
    // One block holds the pointers and their strings, so it is freed only after the last
    // conversion.
    LocalFree(wide);
    return arguments;
#else
    return ArgumentsAsTheyStand(argc, argv);
#endif
}

}  // namespace cli
