// Writes the access file of a new installation: the first-access password, scrambled.
#include "access/Crypt.h"
#include "common/IniFile.h"

#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_access_file OUTPUT\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile::remove(path);
    const QString value = ScrambleText(QStringLiteral("BROLUMIPESSAVO"));
    if (!ini::writeString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"), value)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
