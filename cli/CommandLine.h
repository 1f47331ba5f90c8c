#pragma once

#include <string>
#include <vector>

namespace cli {

// Readies the standard streams for the report and returns the process's
// arguments as UTF-8 texts, the program's name first. Call once, at start,
// on the main thread, before anything is written.
//
// Standard output and error then carry every byte as written: on Windows
// they are switched to binary mode, so that "\n" stays one byte, and a
// console they are attached to shows UTF-8 until the process ends. The
// arguments on Windows are read from the process's wide command line and
// split by the system's rules (CommandLineToArgvW), with no wildcard
// expansion, so that a text outside the ANSI code page arrives whole; where
// that fails, and on every other system, `argv` is taken as it stands.
[[nodiscard]] std::vector<std::string> StartCommandLine(int argc, char* argv[]);

}  // namespace cli
