#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <string>
#include <vector>

// muenzexperiment-cli run as a process, for the tests of what only a process
// shows: exit status, the argument loop, the environment, a full disk.

namespace cli_process {

struct Result {
    int status = -1;  // -1: it crashed or did not end in time
    std::string out;
    std::string err;
};

// Runs `program` with `args` in `env`; with merged channels, standard error
// goes into `out` where it was written; with an `outputFile`, standard output
// goes there instead.
Result RunProcess(const QString& program, const QProcessEnvironment& env, const std::vector<std::string>& args,
                  QProcess::ProcessChannelMode channels = QProcess::SeparateChannels,
                  const QString& outputFile = QString());

// RunProcess of muenzexperiment-cli.
Result RunCliIn(const QProcessEnvironment& env, const std::vector<std::string>& args,
                QProcess::ProcessChannelMode channels = QProcess::SeparateChannels,
                const QString& outputFile = QString());

// This process's environment with LC_ALL set to `locale`.
QProcessEnvironment WithLocale(const QString& locale);

Result RunCli(const std::vector<std::string>& args, const QString& locale = "de_DE.UTF-8");

// The program with its standard output on a device that is always full.
Result RunCliOnFullDisk(const std::vector<std::string>& args);

// The label of the text report's last line, before the quotient.
inline const std::string kLabel = "Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:";

}  // namespace cli_process
