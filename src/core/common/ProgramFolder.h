#pragma once

#include <QString>

// Where the program keeps its files. The installation folder is the executable's; the data
// folder is the same unless "--data-dir DIR" or VIARANDA_DATA_DIR moves the data elsewhere
// (an installation in a read-only folder). Tests point both at a temporary folder.
namespace ProgramFolder {

// Folder of the archives, photos, attachments and settings, without a trailing separator.
QString dataDir();
// Folder of the files shipped with the program (Guida.pdf).
QString installDir();

// dataDir() + "/" + name.
QString dataFile(const QString &name);
QString installFile(const QString &name);

// Reads "--data-dir DIR" / "--data-dir=DIR" from the arguments, else VIARANDA_DATA_DIR.
// Creates the data folder when it does not exist.
void initFromArguments(const QStringList &arguments);

// Both folders at once, for tests and tools.
void setForTesting(const QString &folder);
// An installation folder and a separate data folder, as "--data-dir" gives.
void setForTesting(const QString &installFolder, const QString &dataFolder);

} // namespace ProgramFolder
