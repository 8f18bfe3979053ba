#pragma once

// What the benchmarks share: a generated archive of realistic cards, and a reporter that
// keeps each benchmark's time per iteration for the ratios they print.
#include "archive/Archives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

inline TSchedaIntervento realisticCard(int i)
{
    TSchedaIntervento c;
    c[TSchedaIntervento::Data] = QStringLiteral("%1/%2/2025").arg(1 + i % 28, 2, 10, QChar('0')).arg(1 + i % 12, 2, 10, QChar('0'));
    c[TSchedaIntervento::Ore] = QStringLiteral("%1").arg(i % 24, 2, 10, QChar('0'));
    c[TSchedaIntervento::Minuti] = QStringLiteral("%1").arg(i % 60, 2, 10, QChar('0'));
    c[TSchedaIntervento::Ora] = c[TSchedaIntervento::Ore] + ':' + c[TSchedaIntervento::Minuti];
    c[TSchedaIntervento::Operatore] = QStringLiteral("Anna Bianchi");
    c[TSchedaIntervento::Utente] = QStringLiteral("Automobilista numero %1").arg(i);
    c[TSchedaIntervento::CelUte] = QStringLiteral("333%1").arg(i, 7, 10, QChar('0'));
    c[TSchedaIntervento::Guasto] = QStringLiteral("Foratura pneumatico anteriore destro, ruota di scorta sgonfia");
    c[TSchedaIntervento::Luogo] = QStringLiteral("Autostrada A1 Milano-Napoli, km %1 direzione sud, piazzola di sosta").arg(i % 760);
    c[TSchedaIntervento::Tipo] = QStringLiteral("Fiat Panda 1.2 grigio metallizzato");
    c[TSchedaIntervento::Targa] = QStringLiteral("AB%1CD").arg(i % 1000, 3, 10, QChar('0'));
    c[TSchedaIntervento::Tecnico] = QStringLiteral("Luca Verdi");
    c[TSchedaIntervento::CelTec] = QStringLiteral("3207654321");
    c[TSchedaIntervento::Note] = QStringLiteral("Cliente in attesa nell'area di servizio. Città: Orvieto");
    c[TSchedaIntervento::Terminato] = i % 3 ? yesNo::Yes : yesNo::No;
    return c;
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

// Reads the whole file in 4 MiB blocks: what any reader of the archive must pay at least.
inline void readRawBytes(benchmark::State &state, const QString &path)
{
    QByteArray buffer(4 * 1024 * 1024, Qt::Uninitialized);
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
            if (run.run_type == Run::RT_Iteration)
                m_seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints both times and their ratio a / b.
    void printRatio(const std::string &a, const std::string &b) const
    {
        const auto ta = m_seconds.find(a);
        const auto tb = m_seconds.find(b);
        if (ta == m_seconds.end() || tb == m_seconds.end() || tb->second <= 0)
            return;
        std::printf("%s %.3f ms, %s %.3f ms, ratio %.2f\n", a.c_str(), ta->second * 1e3, b.c_str(),
                    tb->second * 1e3, ta->second / tb->second);
    }

private:
    std::map<std::string, double> m_seconds;
};

// Runs the benchmarks, then prints the ratios asked for: {a, b} prints a / b.
inline int runBenchmarks(int argc, char **argv,
                         std::initializer_list<std::pair<const char *, const char *>> ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    for (const auto &[a, b] : ratios)
        reporter.printRatio(a, b);
    return 0;
}
