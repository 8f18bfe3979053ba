/*
 * Test helpers that point process-wide hooks at test objects while those objects live: a temporary
 * program folder, and a recorder of every text handed to the shell. Two more functions write or
 * read a whole file, checking writes with QtTest.
 */
#include "TestSupport.h"

#include "common/ProgramFolder.h"
#include "common/ShellOpen.h"

#include <QFile>
#include <QtTest>

TempProgramFolder::TempProgramFolder()
{
    QVERIFY2(m_dir.isValid(), "cannot create a temporary folder");
    ProgramFolder::setForTesting(m_dir.path());
}

TempProgramFolder::~TempProgramFolder() = default;

ShellRecorder::ShellRecorder()
{
    TMisc::setHandlerForTesting([this](const QString &text) { opened << text; });
}

ShellRecorder::~ShellRecorder()
{
    // Clearing the handler stops texts from going to a list that is about to be destroyed.
    TMisc::setHandlerForTesting({});
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
