// The employees archive at 100 000 cards with real, repeated names: a search with every filter in
// use, sorting included, against reading the archive's raw bytes; showing the last card of 100 000 against the only
// card of an archive of one (the photo left out).
#include "BenchSupport.h"

#include "employees/EmployeeLists.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

constexpr int kCards = 100000;

TSchedaDipendente employee(int i)
{
    // Real names, repeated as in a large company: many a Rossi Mario, sorted on the whole line.
    TSchedaDipendente d;
    d[TSchedaDipendente::Dipendente] = benchdata::person(benchdata::mix(std::uint32_t(i) * 2654435761u + 7u));
    d[TSchedaDipendente::Sesso] = "M";
    d[TSchedaDipendente::DataNasc] = QStringLiteral("%1/%2/19%3").arg(1 + i % 28, 2, 10, QChar('0')).arg(1 + i % 12, 2, 10, QChar('0')).arg(50 + i % 50);
    d[TSchedaDipendente::Cittadinanza] = "Italiana";
    d[TSchedaDipendente::LuogoNasc] = "Cesena";
    d[TSchedaDipendente::CodFisc] = QStringLiteral("RSSMRA%1A01C573X").arg(i % 100, 2, 10, QChar('0'));
    d[TSchedaDipendente::Cel] = QStringLiteral("333%1").arg(i, 7, 10, QChar('0'));
    d[TSchedaDipendente::Qualifica] = "Autista carroattrezzi";
    d[TSchedaDipendente::Reparto] = "Officina Nord";
    d[TSchedaDipendente::Disponibilita] = "Lun-Ven 8-18, reperibile sabato";
    d[TSchedaDipendente::Mansioni] = "Iveco Daily 35C15 con pianale";
    d[TSchedaDipendente::Note] = "Patente C, corso ADR";
    return d;
}

QString writeEmployees(const QString &name, int cards)
{
    const QString p = workDir().filePath(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray record(TSchedaDipendente::RecordSize, Qt::Uninitialized);
    for (int i = 0; i < cards; ++i) {
        field::storeRecord(TSchedaDipendente::Layout, employee(i).fields, record.data());
        f.write(record);
    }
    return p;
}

const QString &big()
{
    static const QString path = writeEmployees("big.pro", kCards);
    return path;
}

const QString &one()
{
    static const QString path = writeEmployees("one.pro", 1);
    return path;
}

void BM_ReadRaw(benchmark::State &state)
{
    readRawBytes(state, big());
}

void BM_SearchEveryFilter(benchmark::State &state)
{
    const QString path = big();
    const EmployeeFilters filters = {"i", "/19", "ital", "ces", "rss", "lun", "autista", "nord", "iveco", "patente"};
    qsizetype found = 0;
    for (auto _ : state) {
        LineList list;
        searchDipendenti(path, filters, list);
        found = list.size();
    }
    state.counters["found"] = double(found);
}

void showLast(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        DipendentiArchive archive(path);
        archive.open();
        const TSchedaDipendente card = archive.readCard(archive.count());
        archive.close();
        benchmark::DoNotOptimize(card[TSchedaDipendente::Dipendente].size());
    }
}

void BM_ShowLastOf100000(benchmark::State &state) { showLast(state, big()); }
void BM_ShowOnlyCardOf1(benchmark::State &state) { showLast(state, one()); }

} // namespace

BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SearchEveryFilter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShowLastOf100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowOnlyCardOf1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, {{"BM_SearchEveryFilter", "BM_ReadRaw"}, {"BM_ShowLastOf100000", "BM_ShowOnlyCardOf1"}});
}
