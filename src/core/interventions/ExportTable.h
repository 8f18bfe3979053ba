#pragma once

#include "ExportDocument.h"
#include "archive/Records.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QIODevice;

// The export grid's cards: column 0 the position, columns 1-13 the exported fields, kept as
// the archive's trimmed Windows-1252 bytes (a 100 000-card archive takes some 30 MB, not
// the archive's 276).
class ExportTable
{
public:
    static constexpr std::array<TSchedaIntervento::Field, exportdoc::kColumns> Fields = {
        TSchedaIntervento::Data,   TSchedaIntervento::Ora,    TSchedaIntervento::Operatore,
        TSchedaIntervento::Utente, TSchedaIntervento::CelUte, TSchedaIntervento::Guasto,
        TSchedaIntervento::Luogo,  TSchedaIntervento::Tipo,   TSchedaIntervento::Targa,
        TSchedaIntervento::Tecnico, TSchedaIntervento::CelTec, TSchedaIntervento::Note,
        TSchedaIntervento::Terminato,
    };

    qsizetype rows() const { return qsizetype(m_rowStart.size()); }
    // Column 0 is the 1-based position; 1-13 the fields.
    QString text(qsizetype row, int column) const;
    std::string_view bytes(qsizetype row, int column) const;

    void clear();
    void reserve(qsizetype rows);
    void appendRecord(const char *record);

    std::size_t memoryBytes() const;

private:
    std::string m_bytes;
    std::vector<std::size_t> m_rowStart;
    std::vector<std::array<std::uint16_t, exportdoc::kColumns>> m_cellEnd; // inside the row
};

// Fills the table from the archive in archive order. progress(done, total) is called every
// few thousand cards; returning false stops the filling, and the result is false: the rows
// read so far are not the archive. An archive failure throws ArchiveError; the rows read so
// far stay.
bool fillExportTable(const QString &archivePath, ExportTable &table,
                     const std::function<bool(qint64 done, qint64 total)> &progress = {});

// The typed edits of the grid, by (row, column).
using ExportEdits = QHash<std::pair<int, int>, QString>;

// Writes the whole document; false when writing fails or progress asks to stop.
bool writeExport(QIODevice &out, const ExportTable &table, const ExportEdits &edits,
                 const std::function<bool(qint64 done, qint64 total)> &progress = {});
