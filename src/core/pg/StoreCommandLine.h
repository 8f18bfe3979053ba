#pragma once

#include <QStringList>

#include <optional>

// The store chosen on the command line, and the commands that move an installation.
namespace storecli {

// "--database CONNINFO" / "--database=CONNINFO", else VIARANDA_DATABASE; empty: the folder.
QString databaseOption(const QStringList &arguments);

// Runs "--init-database", "--import-folder DIR" or "--export-folder DIR" (with --database) and
// gives the exit code; nothing when none of them is asked for. Messages go to the console.
std::optional<int> runCommand(const QStringList &arguments);

} // namespace storecli
