/*
 * Builds the fixed-width result lines of the employee search from raw archive records, filters the
 * employee archive with up to ten field filters, and sorts the matching lines with ASCII letters
 * folded to upper case. In searchDipendenti, RecordFilter picks the records, appendEmployeeLine
 * renders each one, and sortEmployeeLines orders them by a packed prefix key. Only when two keys
 * tie does it fall back to employeeLineLess. The stored line numbers are 1-based archive
 * positions.
 */
#include "EmployeeLists.h"

#include "archive/Archives.h"
#include "archive/PaddedLine.h"
#include "archive/RecordFilter.h"
#include "common/TextUtil.h"

#include <algorithm>
#include <cstring>
#include <cstdint>

namespace {

using F = TSchedaDipendente;

// The pieces are in output order, each with its label and width; the last has width 0, so the
// availability is not padded.
constexpr LinePiece kPieces[] = {
    linePiece(F::Layout, "", F::Dipendente, 26),        linePiece(F::Layout, "  Cel. ", F::Cel, 14),
    linePiece(F::Layout, "  Qual. ", F::Qualifica, 24), linePiece(F::Layout, "  Rep. ", F::Reparto, 24),
    linePiece(F::Layout, "  Disp. ", F::Disponibilita, 0),
};

constexpr int offsetOf(F::Field f) { return fieldOffset(F::Layout, std::size_t(f)); }

// Only ASCII letters fold; every byte of a UTF-8 multibyte sequence is 0x80 or higher and passes
// unchanged.
inline unsigned char upperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

} // namespace

QString employeeLine(const TSchedaDipendente &card)
{
    return paddedLine(kPieces, card.fields);
}

void appendEmployeeLine(const char *record, std::string &out)
{
    appendPaddedLine(kPieces, record, out);
}

bool employeeLineLess(std::string_view a, std::string_view b)
{
    // UTF-8 bytes compare as the characters' codes do.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = upperAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = upperAscii(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    // When one line is the start of the other, the shorter sorts first; equal lines compare false
    // both ways.
    return a.size() < b.size();
}

void searchDipendenti(const QString &archivePath, const EmployeeFilters &filters, LineList &out)
{
    RecordFilter filter;
    for (std::size_t i = 0; i < filters.size(); ++i)
        filter.add(offsetOf(kEmployeeSearchFields[i]), F::Layout[kEmployeeSearchFields[i]].capacity, filters[i]);
    LineList found;
    DipendentiArchive archive(archivePath);
    archive.open();
    std::string line;
    filter.scan(archive.file(), [&](const char *record, qint64 index) {
        line.clear();
        appendEmployeeLine(record, line);
        // The scan's index is 0-based; the list stores it 1-based.
        found.append(index + 1, line);
    });
    archive.close();
    // The lines are sorted in a local list and moved into out only at the end, so out is left as
    // it was if the archive throws.
    sortEmployeeLines(found);
    out = std::move(found);
}

void sortEmployeeLines(LineList &lines)
{
    // The first 48 folded bytes of each line as six numbers decide most comparisons at once: the
    // name and the mobile, so that even many employees of the same name rarely tie.
    constexpr std::size_t kWords = 6;
    struct Keyed {
        std::array<std::uint64_t, kWords> key;
        std::uint32_t index;
    };
    std::vector<Keyed> order(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines.utf8(i);
        // Zero-filled, so a line shorter than 48 bytes packs trailing zeros that sort below any
        // real byte, which agrees with the prefix-first rule.
        unsigned char bytes[8 * kWords] = {};
        std::memcpy(bytes, line.data(), std::min<std::size_t>(sizeof bytes, line.size()));
        Keyed &k = order[std::size_t(i)];
        k.key = {};
        k.index = std::uint32_t(i);
        for (std::size_t b = 0; b < sizeof bytes; ++b)
            k.key[b / 8] = (k.key[b / 8] << 8) | upperAscii(bytes[b]);
    }
    // Equal lines keep archive order by their index, without the buffer a stable sort takes.
    std::sort(order.begin(), order.end(), [&](const Keyed &x, const Keyed &y) {
        // std::array compares its words lexicographically; only equal keys need the full lines
        // read.
        if (x.key != y.key)
            return x.key < y.key;
        const std::string_view a = lines.utf8(x.index);
        const std::string_view b = lines.utf8(y.index);
        if (employeeLineLess(a, b))
            return true;
        if (employeeLineLess(b, a))
            return false;
        // The index tie-break makes the comparator a strict total order, so std::sort gives the
        // same result a stable sort would.
        return x.index < y.index;
    });
    std::vector<std::uint32_t> indexes;
    indexes.reserve(order.size());
    for (const Keyed &k : order)
        indexes.push_back(k.index);
    // The keyed vector is released before the lines are reordered, which lowers peak memory.
    order = {};
    lines.reorder(indexes);
}
