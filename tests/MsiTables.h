#pragma once

#include <QString>

#include <map>
#include <string>
#include <vector>

// A Windows installer's tables and summary information as msitools read
// them back, for the tests of the installer.

namespace msi_tables {

using Row = std::vector<std::string>;

// The rows of `table` in `msi` (msiinfo export), each a list of its columns'
// texts, converted from the database's code page to UTF-8; empty if there is
// no such table.
std::vector<Row> Table(const QString& msi, const std::string& table);

// The value of the property `name` in the Property table; empty if absent.
std::string Property(const QString& msi, const std::string& name);

// The database's code page, as its table _ForceCodepage gives it.
std::string Codepage(const QString& msi);

// The summary information's properties by id (msidump), their texts as the
// bytes they are stored in, in the code page of property 1.
std::map<int, std::string> Summary(const QString& msi);

}  // namespace msi_tables
