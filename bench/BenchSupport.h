#pragma once

// What the benchmarks share: a generated archive of realistic cards, and a reporter that
// keeps each benchmark's time per iteration for the ratios they print.
#include "archive/Archives.h"
#include "interventions/InterventiLists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>
#include <map>
#include <string>

namespace benchdata {

// A small deterministic generator: the same cards on every run and machine.
inline std::uint32_t mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

template <std::size_t N>
const char *pick(const char *const (&list)[N], std::uint32_t seed)
{
    return list[seed % N];
}

inline const char *const kFirstNames[] = {"Mario", "Giuseppe", "Luca", "Marco", "Francesco", "Anna", "Giulia",
    "Maria", "Paola", "Alessandro", "Andrea", "Roberto", "Chiara", "Sara", "Stefano", "Antonio", "Elena",
    "Davide", "Federica", "Niccolò", "Martina", "Simone", "Valentina", "Lorenzo", "Francesca", "Matteo"};
inline const char *const kLastNames[] = {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo",
    "Ricci", "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano", "Rizzo",
    "Lombardi", "Moretti", "Barbieri", "Fontana", "Santoro", "Mariani", "Rinaldi", "Caruso", "Ferrara", "Galli",
    "Martini", "Leone", "Longo", "Gentile", "Martinelli", "Vitale", "Lombardo", "Serra", "Coppola", "De Santis",
    "D'Angelo", "Marchetti", "Parisi", "Villa", "Conte", "Ferraro", "Ferri", "Fabbri", "Bianco", "Marini"};
inline const char *const kProblems[] = {"Foratura pneumatico anteriore destro", "Batteria scarica",
    "Spia olio accesa, motore che perde potenza", "Incidente senza feriti, paraurti rotto",
    "Auto in panne, non si avvia", "Surriscaldamento motore in salita", "Chiavi chiuse nell'abitacolo",
    "Rottura cinghia di distribuzione", "Fuori strada in curva, ruota bloccata", "Carburante esaurito",
    "Frizione rotta", "Perdita di liquido dei freni", "Vetro rotto dopo un furto", "Moto in avaria"};
inline const char *const kRoads[] = {"Autostrada A1 Milano-Napoli, km", "Autostrada A14, km", "Strada statale 1 Aurelia, km",
    "Tangenziale est, uscita", "Via Emilia, civico", "Corso Vittorio Emanuele, civico", "Via Roma, civico",
    "Strada provinciale 25, km", "Raccordo anulare, uscita", "Via Garibaldi, civico", "Piazza della Repubblica,"};
inline const char *const kTowns[] = {"Milano", "Roma", "Torino", "Bologna", "Firenze", "Napoli", "Orvieto", "Città di Castello",
    "Forlì", "Cantù", "Perugia", "Arezzo", "Modena", "Parma", "Reggio Emilia", "Pescara", "Bari", "Verona"};
inline const char *const kVehicles[] = {"Fiat Panda grigia", "Fiat Punto bianca", "Volkswagen Golf nera", "Renault Clio rossa",
    "Ford Fiesta blu", "Lancia Ypsilon", "Toyota Yaris ibrida", "Peugeot 208", "Alfa Romeo Giulietta",
    "Fiat Ducato furgone", "Iveco Daily", "Jeep Renegade", "Dacia Sandero", "Citroën C3", "Smart ForTwo"};
inline const char *const kNotes[] = {"", "", "Cliente in attesa nell'area di servizio.", "Richiamare il cliente al telefono fisso.",
    "Veicolo a noleggio: avvisare la compagnia.", "Due passeggeri con un bambino.", "Pagamento con carta alla consegna.",
    "Portare il mezzo all'officina convenzionata.", "Strada stretta: serve il carro piccolo."};
inline const char *const kOperators[] = {"Anna Bianchi", "Paolo Neri", "Giulia Conti", "Marco Gallo"};

inline QString person(std::uint32_t seed)
{
    return QString::fromUtf8(pick(kLastNames, seed)) + u' ' + QString::fromUtf8(pick(kFirstNames, mix(seed)));
}

inline QString plate(std::uint32_t seed)
{
    QString p;
    for (int k = 0; k < 7; ++k) {
        seed = mix(seed + std::uint32_t(k));
        p += k == 2 || k == 3 || k == 4 ? QChar(u'0' + char16_t(seed % 10)) : QChar(u'A' + char16_t(seed % 26));
    }
    return p;
}

} // namespace benchdata

// A card of a busy desk: real Italian names (repeated, as in life), varied problems, places,
// vehicles and plates, a third of the calls still pending.
inline TSchedaIntervento realisticCard(int i)
{
    using namespace benchdata;
    const std::uint32_t r = mix(std::uint32_t(i) * 2654435761U + 1U);
    TSchedaIntervento c;
    c[TSchedaIntervento::Data] = QStringLiteral("%1/%2/%3").arg(1 + r % 28, 2, 10, QChar('0')).arg(1 + (r >> 5) % 12, 2, 10, QChar('0')).arg(2020 + (r >> 9) % 6);
    c[TSchedaIntervento::Ore] = QStringLiteral("%1").arg((r >> 3) % 24, 2, 10, QChar('0'));
    c[TSchedaIntervento::Minuti] = QStringLiteral("%1").arg((r >> 7) % 60, 2, 10, QChar('0'));
    c[TSchedaIntervento::Ora] = c[TSchedaIntervento::Ore] + ':' + c[TSchedaIntervento::Minuti];
    c[TSchedaIntervento::Operatore] = QString::fromUtf8(pick(kOperators, r >> 11));
    c[TSchedaIntervento::Utente] = person(mix(r + 1));
    c[TSchedaIntervento::CelUte] = QStringLiteral("3%1").arg(mix(r + 2) % 1000000000U, 9, 10, QChar('0'));
    c[TSchedaIntervento::Guasto] = QString::fromUtf8(pick(kProblems, mix(r + 3)));
    c[TSchedaIntervento::Luogo] = QStringLiteral("%1 %2 (%3)").arg(QString::fromUtf8(pick(kRoads, mix(r + 4))))
                                      .arg(mix(r + 5) % 800).arg(QString::fromUtf8(pick(kTowns, mix(r + 6))));
    c[TSchedaIntervento::Tipo] = QString::fromUtf8(pick(kVehicles, mix(r + 7)));
    c[TSchedaIntervento::Targa] = plate(mix(r + 8));
    c[TSchedaIntervento::Tecnico] = person(mix(r + 9) % 40); // forty drivers
    c[TSchedaIntervento::CelTec] = QStringLiteral("320%1").arg(mix(r + 9) % 40 * 1234567U % 10000000U, 7, 10, QChar('0'));
    c[TSchedaIntervento::Note] = QString::fromUtf8(pick(kNotes, mix(r + 10)));
    c[TSchedaIntervento::Terminato] = mix(r + 11) % 3 ? yesNo::Yes : yesNo::No;
    return c;
}

inline TSchedaDipendente realisticEmployee(int i)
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

// A search that finds a few cards in a hundred: a problem and the operator who took the call.
inline SearchFilters selectiveFilters()
{
    SearchFilters f;
    f[1] = QStringLiteral("anna");
    f[4] = QStringLiteral("batteria");
    return f;
}

// A search that lists every card, testing each on three fields.
inline SearchFilters broadFilters()
{
    SearchFilters f;
    f[0] = QStringLiteral("/20");
    f[3] = QStringLiteral("3");
    f[8] = QStringLiteral(" ");
    return f;
}

// Writes `cards` cards to path (276 MB for 100 000 cards).
inline void writeArchive(const QString &path, int cards)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray record(TSchedaIntervento::RecordSize, Qt::Uninitialized);
    for (int i = 0; i < cards; ++i) {
        field::storeRecord(TSchedaIntervento::Layout, realisticCard(i).fields, record.data());
        f.write(record);
    }
}

// Reads the whole file in 256 KiB blocks, as the archive reads it: the cheapest plain read of
// the same bytes, what any reader of the archive pays at least.
inline void readRawBytes(benchmark::State &state, const QString &path)
{
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        qint64 total = 0;
        qint64 got;
        while ((got = f.read(buffer.data(), buffer.size())) > 0)
            total += got;
        benchmark::DoNotOptimize(total);
    }
}

// The folder of a benchmark's generated files, removed when the program ends.
inline QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
        {
            // CPU time: the median of the repetitions where there are some, else the one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !m_seconds.count(run.run_name.function_name)))
                m_seconds[run.run_name.function_name] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints both times and their ratio a / b.
    void printRatio(const std::string &a, const std::string &b) const
    {
        const auto ta = m_seconds.find(a);
        const auto tb = m_seconds.find(b);
        if (ta == m_seconds.end() || tb == m_seconds.end() || tb->second <= 0)
            return;
        std::printf("CPU time: %s %.3f ms, %s %.3f ms, ratio %.2f\n", a.c_str(), ta->second * 1e3, b.c_str(),
                    tb->second * 1e3, ta->second / tb->second);
    }

private:
    std::map<std::string, double> m_seconds;
};

// Runs the benchmarks, then prints the ratios asked for: {a, b} prints a / b.
inline int runBenchmarks(int argc, char **argv,
                         std::initializer_list<std::pair<const char *, const char *>> ratios)
{
    // Rounds interleaved at random and repeated, so a slow moment of the machine falls on every
    // benchmark alike; any of these can be given on the command line instead.
    std::vector<char *> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    const auto given = [&](const char *flag) {
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).rfind(flag, 0) == 0)
                return true;
        return false;
    };
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleave);
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!given("--benchmark_report_aggregates_only"))
        args.push_back(aggregates);
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    for (const auto &[a, b] : ratios)
        reporter.printRatio(a, b);
    return 0;
}
