/*
 * Keeps the intervention archive's thirteen exported fields in a compact column store and writes
 * them out as the spreadsheet document. fillExportTable scans the archive once, appending each
 * record's trimmed field bytes to one shared byte string along with per-row cell end offsets. The
 * grid reads cells through text and bytes. writeExport streams the head, the rows and the tail,
 * and uses a typed edit instead of the stored bytes for any cell that has one. Both long loops
 * report progress and can be stopped by it.
 */
#include "ExportTable.h"

#include "archive/Archives.h"
#include "common/Cp1252.h"

#include <QIODevice>

namespace {

// Computed at compile time, so no record needs a layout lookup per field.
constexpr std::array<int, exportdoc::kColumns> offsets()
{
    std::array<int, exportdoc::kColumns> o{};
    for (std::size_t i = 0; i < o.size(); ++i)
        o[i] = fieldOffset(TSchedaIntervento::Layout, std::size_t(ExportTable::Fields[i]));
    return o;
}
constexpr auto kOffsets = offsets();

constexpr qint64 kProgressEvery = 4096;

} // namespace

QString ExportTable::text(qsizetype row, int column) const
{
    if (column == 0)
        return QString::number(row + 1);
    const std::string_view b = bytes(row, column);
    return cp1252::decode(b.data(), qsizetype(b.size()));
}

std::string_view ExportTable::bytes(qsizetype row, int column) const
{
    // Cell ends are offsets inside the row: column 1 starts at 0, and column c starts where column
    // c-1 ends. With ends {10, 15, ...}, column 2 is bytes 10 to 15 of the row. The valid columns
    // are 1 to 13, since text handles column 0 itself.
    const std::size_t start = m_rowStart[std::size_t(row)];
    const auto &ends = m_cellEnd[std::size_t(row)];
    const std::size_t begin = column == 1 ? 0 : ends[std::size_t(column - 2)];
    return std::string_view(m_bytes).substr(start + begin, ends[std::size_t(column - 1)] - begin);
}

void ExportTable::clear()
{
    m_bytes.clear();
    m_rowStart.clear();
    m_cellEnd.clear();
}

void ExportTable::reserve(qsizetype rows)
{
    // Reserves an estimated byte count per row so that appending rarely reallocates.
    m_bytes.reserve(std::size_t(rows) * 320);
    m_rowStart.reserve(std::size_t(rows));
    m_cellEnd.reserve(std::size_t(rows));
}

void ExportTable::appendRecord(const char *record)
{
    const std::size_t start = m_bytes.size();
    std::array<std::uint16_t, exportdoc::kColumns> ends{};
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const std::string_view v =
            field::rawTrimmed(record + kOffsets[i], TSchedaIntervento::Layout[Fields[i]].capacity);
        m_bytes.append(v);
        // Ends are kept as 16-bit offsets from the row start, which keeps each row's index at 26
        // bytes.
        ends[i] = std::uint16_t(m_bytes.size() - start);
    }
    m_rowStart.push_back(start);
    m_cellEnd.push_back(ends);
}

std::size_t ExportTable::memoryBytes() const
{
    // Counts capacities, not sizes, so reserved but unused space is included.
    return m_bytes.capacity() + m_rowStart.capacity() * sizeof(std::size_t)
        + m_cellEnd.capacity() * sizeof(m_cellEnd[0]);
}

bool fillExportTable(const QString &archivePath, ExportTable &table,
                     const std::function<bool(qint64, qint64)> &progress)
{
    InterventiArchive archive(archivePath);
    archive.open();
    const qint64 total = archive.count();
    table.reserve(total);
    bool cancelled = false;
    // Returning false from the callback stops the scan; the rows already appended stay in the
    // table.
    archive.file().scan([&](const char *record, qint64 index) {
        table.appendRecord(record);
        // Progress is asked only every 4096 cards, so a stop takes effect at the next multiple:
        // with 10 000 cards it is called at 4096 and 8192 only, and not at the end.
        if (progress && (index + 1) % kProgressEvery == 0 && !progress(index + 1, total)) {
            cancelled = true;
            return false;
        }
        return true;
    });
    archive.close();
    return !cancelled;
}

bool writeExport(QIODevice &out, const ExportTable &table, const ExportEdits &edits,
                 const std::function<bool(qint64, qint64)> &progress)
{
    // Output collects in a buffer of about 1 MiB and is written once the buffer passes that size;
    // the extra reservation covers part of the row that crosses the limit.
    constexpr std::size_t kChunk = 1 << 20;
    std::string chunk;
    chunk.reserve(kChunk + 16384);
    const QByteArray head = exportdoc::head();
    chunk.append(head.constData(), std::size_t(head.size()));
    const auto flush = [&] {
        const bool ok = out.write(chunk.data(), qint64(chunk.size())) == qint64(chunk.size());
        chunk.clear();
        return ok;
    };
    const qint64 rows = table.rows();
    for (qint64 row = 0; row < rows; ++row) {
        chunk.append("<tr>");
        for (int column = 1; column <= exportdoc::kColumns; ++column) {
            // The hash lookup is skipped entirely when nothing was edited.
            if (!edits.isEmpty()) {
                // Edits are keyed by (row, column), with columns 1 to 13 as in the table and the
                // row narrowed to int.
                if (auto edit = edits.constFind({int(row), column}); edit != edits.cend()) {
                    exportdoc::appendCell(chunk, *edit);
                    continue;
                }
            }
            exportdoc::appendCell(chunk, table.bytes(row, column));
        }
        chunk.append("</tr>");
        if (chunk.size() >= kChunk) {
            if (!flush())
                return false;
            // Progress is reported only after a chunk is flushed, about once per megabyte;
            // stopping here leaves the chunks already written in the device.
            if (progress && !progress(row + 1, rows))
                return false;
        }
    }
    const QByteArray tail = exportdoc::tail();
    chunk.append(tail.constData(), std::size_t(tail.size()));
    // The last chunk, with the remaining rows and the tail, is written even when it is below the
    // limit.
    return flush();
}
