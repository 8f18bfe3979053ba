// Peak memory of each list against the memory its result holds: the pending list, a broad search,
// the employee list and the export grid, each filled in a process of its own (so the high-water
// mark is that list's alone) over generated varied cards. Arguments: the card counts, default
// 10 000, 100 000 and 1 000 000.
#include "BenchSupport.h"

#include "employees/EmployeeLists.h"
#include "interventions/ExportTable.h"
#include "interventions/InterventiLists.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status, in bytes.
std::size_t statusBytes(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key) {
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    return 0;
}

int measure(const QString &mode, const QString &path)
{
    const std::size_t before = statusBytes("VmRSS:");
    std::size_t result = 0;
    if (mode == "pending") {
        LineList l;
        fillPending(path, l);
        result = l.memoryBytes();
    } else if (mode == "search") {
        LineList l;
        SearchFilters f;
        f[4] = QStringLiteral("a"); // nearly every card
        searchInterventi(path, f, l);
        result = l.memoryBytes();
    } else if (mode == "employees") {
        LineList l;
        searchDipendenti(path, EmployeeFilters{}, l);
        result = l.memoryBytes();
    } else {
        ExportTable t;
        fillExportTable(path, t);
        result = t.memoryBytes();
    }
    const std::size_t peak = statusBytes("VmHWM:") - before;
    std::printf("%-10s result %8.1f MB  peak %8.1f MB  ratio %.2f\n", qPrintable(mode), double(result) / 1e6,
                double(peak) / 1e6, double(peak) / double(result));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--measure")
        return measure(args[2], args[3]);

    QStringList counts = args.mid(1);
    if (counts.isEmpty())
        counts = {"10000", "100000", "1000000"};
    for (const QString &count : counts) {
        const int cards = count.toInt();
        std::printf("%d cards\n", cards);
        std::fflush(stdout);
        const QString interventi = workDir().filePath("i.pro");
        const QString dipendenti = workDir().filePath("d.pro");
        writeArchive(interventi, cards);
        {
            QFile f(dipendenti);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            QByteArray record(TSchedaDipendente::RecordSize, Qt::Uninitialized);
            for (int i = 0; i < cards; ++i) {
                field::storeRecord(TSchedaDipendente::Layout, realisticEmployee(i).fields, record.data());
                f.write(record);
            }
        }
        for (const char *mode : {"pending", "search", "employees", "export"}) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(app.applicationFilePath(),
                    {"--measure", mode, QString::fromUtf8(mode) == "employees" ? dipendenti : interventi});
            p.waitForFinished(-1);
        }
        QFile::remove(interventi);
        QFile::remove(dipendenti);
    }
    return 0;
}
