/*
 * Runs a program to its end and hands back exit status and output, with shortcuts that fix the
 * program, the locale or a full output device. The shortcuts all end in RunProcess, so its time
 * limit and closed input hold for them too.
 */
#include "CliProcess.h"

#include <QStringList>

namespace cli_process {

namespace {
constexpr int kLongestRunMs = 120000;
}  // namespace

Result RunProcess(const QString& program, const QProcessEnvironment& env, const std::vector<std::string>& args,
                  QProcess::ProcessChannelMode channels, const QString& outputFile)
{
    QStringList arguments;
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(channels);
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    // Gives the program end of file on its standard input, so that reading from it cannot hang the
    // test.
    process.closeWriteChannel();
    Result r;
    // Also taken when the program did not start. The status stays -1, and QProcess kills a process
    // still running when it is destroyed.
    if (!process.waitForFinished(kLongestRunMs)) return r;
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    if (channels != QProcess::MergedChannels) r.err = process.readAllStandardError().toStdString();
    return r;
}

Result RunCliIn(const QProcessEnvironment& env, const std::vector<std::string>& args,
                QProcess::ProcessChannelMode channels, const QString& outputFile)
{
    return RunProcess(MUENZ_CLI_PATH, env, args, channels, outputFile);
}

QProcessEnvironment WithLocale(const QString& locale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LC_NUMERIC and LANG, so inherited values of those do not matter.
    env.insert("LC_ALL", locale);
    return env;
}

Result RunCli(const std::vector<std::string>& args, const QString& locale)
{
    return RunCliIn(WithLocale(locale), args);
}

Result RunCliOnFullDisk(const std::vector<std::string>& args)
{
    return RunCliIn(WithLocale("C"), args, QProcess::SeparateChannels, "/dev/full");
}

}  // namespace cli_process
