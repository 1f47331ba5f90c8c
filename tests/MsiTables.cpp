/*
 * Reads an installer's tables back by running the msitools programs and parsing the tab-separated
 * .idt text they give. Tables come from the output of an msiinfo run, while the summary
 * information is dumped by msidump into a temporary directory and read from a file there. Either
 * text is cut into lines first and, past its header, into columns.
 */
#include "MsiTables.h"

#include "CliProcess.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sstream>

namespace msi_tables {

namespace {

// The lines of an .idt text (CR LF), without their line ends.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline splits at the LF and leaves the CR, which would otherwise stay in the last
        // column and spoil comparisons.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

Row Columns(const std::string& line)
{
    Row row;
    std::size_t start = 0;
    // Empty columns are kept, since callers go by position: "a\t\tb" gives "a", "" and "b".
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        row.push_back(line.substr(start, tab - start));
    row.push_back(line.substr(start));
    return row;
}

// An .idt text's rows: after the columns' names, types and the table's key.
std::vector<Row> Rows(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    std::vector<Row> rows;
    // A text of three lines or fewer gives no rows. Empty lines are skipped because Columns would
    // make one empty column of each.
    for (std::size_t i = 3; i < lines.size(); ++i)
        if (!lines[i].empty()) rows.push_back(Columns(lines[i]));
    return rows;
}

std::string Export(const QString& msi, const std::string& table)
{
    return cli_process::RunProcess("msiinfo", QProcessEnvironment::systemEnvironment(),
                                   {"export", msi.toStdString(), table})
        .out;
}

}  // namespace

std::vector<Row> Table(const QString& msi, const std::string& table)
{
    return Rows(Export(msi, table));
}

std::string Property(const QString& msi, const std::string& name)
{
    for (const Row& row : Table(msi, "Property"))
        if (row.size() == 2 && row[0] == name) return row[1];
    return {};
}

std::string Codepage(const QString& msi)
{
    // Two empty lines, then "<code page>\t_ForceCodepage".
    const std::string suffix = "\t_ForceCodepage";
    // Lines and not Rows, which would drop the third line, where the code page stands:
    // "1252\t_ForceCodepage" gives "1252".
    for (const std::string& line : Lines(Export(msi, "_ForceCodepage")))
        if (line.size() > suffix.size() && line.ends_with(suffix)) return line.substr(0, line.size() - suffix.size());
    return {};
}

std::map<int, std::string> Summary(const QString& msi)
{
    // The directory is deleted with this object, so the file has to be read before the return.
    QTemporaryDir dump;
    cli_process::RunProcess("msidump", QProcessEnvironment::systemEnvironment(),
                            {"--directory", dump.path().toStdString(), msi.toStdString()});
    QFile file(dump.filePath("_SummaryInformation.idt"));
    std::map<int, std::string> properties;
    if (!file.open(QIODevice::ReadOnly)) return properties;
    for (const Row& row : Rows(file.readAll().toStdString()))
        if (row.size() == 2) properties[std::stoi(row[0])] = row[1];
    return properties;
}

}  // namespace msi_tables
