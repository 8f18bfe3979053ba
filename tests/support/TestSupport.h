#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>


// A temporary program folder for one test; the process-wide folder points at it while it lives.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Records every text handed to the shell.
class ShellRecorder
{
public:
    ShellRecorder();
    ~ShellRecorder();
    QStringList opened;
};

// Writes bytes to a file, replacing it.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
