/*
 * Resolves and caches the installation and data folders as absolute, cleaned paths. An empty
 * cached path means it is not yet resolved: installDir fills it from the executable's folder on
 * first use, and dataDir falls back to the installation folder. initFromArguments or the test
 * setters fill both up front.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

namespace {

QString g_dataDir;
QString g_installDir;

QString clean(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Without a QCoreApplication the executable's folder cannot be asked for, so the current folder
// stands in for it.
QString executableDir()
{
    if (QCoreApplication::instance())
        return clean(QCoreApplication::applicationDirPath());
    return clean(QDir::currentPath());
}

} // namespace

QString installDir()
{
    if (g_installDir.isEmpty())
        g_installDir = executableDir();
    return g_installDir;
}

QString dataDir()
{
    if (g_dataDir.isEmpty())
        g_dataDir = installDir();
    return g_dataDir;
}

QString dataFile(const QString &name)
{
    return dataDir() + u'/' + name;
}

QString installFile(const QString &name)
{
    return installDir() + u'/' + name;
}

void initFromArguments(const QStringList &arguments)
{
    QString chosen;
    // Index 0, the program itself, is skipped. A later --data-dir wins, and a bare --data-dir with
    // no argument after it is ignored.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == u"--data-dir" && i + 1 < arguments.size())
            chosen = arguments[++i];
        else if (arg.startsWith(u"--data-dir="))
            chosen = arg.mid(qsizetype(sizeof("--data-dir=") - 1));
    }
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("VIARANDA_DATA_DIR");
    g_installDir = executableDir();
    if (chosen.isEmpty()) {
        g_dataDir = g_installDir;
        return;
    }
    QDir().mkpath(chosen);
    g_dataDir = clean(chosen);
}

void setForTesting(const QString &folder)
{
    g_dataDir = g_installDir = clean(folder);
}

void setForTesting(const QString &installFolder, const QString &dataFolder)
{
    g_installDir = clean(installFolder);
    g_dataDir = clean(dataFolder);
}

} // namespace ProgramFolder
