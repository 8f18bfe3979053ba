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

constexpr LinePiece kPieces[] = {
    linePiece(F::Layout, "", F::Dipendente, 26),        linePiece(F::Layout, "  Cel. ", F::Cel, 14),
    linePiece(F::Layout, "  Qual. ", F::Qualifica, 24), linePiece(F::Layout, "  Rep. ", F::Reparto, 24),
    linePiece(F::Layout, "  Disp. ", F::Disponibilita, 0),
};

constexpr int offsetOf(F::Field f) { return fieldOffset(F::Layout, std::size_t(f)); }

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
    found.reserve(std::size_t(archive.count()), std::size_t(archive.count()) * 130);
    std::string line;
    filter.scan(archive.file(), [&](const char *record, qint64 index) {
        line.clear();
        appendEmployeeLine(record, line);
        found.append(index + 1, line);
    });
    archive.close();

    // The first 48 folded bytes of each line as six numbers decide most comparisons at once: the
    // name and the mobile, so that even many employees of the same name rarely tie.
    constexpr std::size_t kWords = 6;
    struct Keyed {
        std::array<std::uint64_t, kWords> key;
        qsizetype index;
    };
    std::vector<Keyed> order(std::size_t(found.size()));
    for (qsizetype i = 0; i < found.size(); ++i) {
        const std::string_view line = found.utf8(i);
        unsigned char bytes[8 * kWords] = {};
        std::memcpy(bytes, line.data(), std::min<std::size_t>(sizeof bytes, line.size()));
        Keyed &k = order[std::size_t(i)];
        k.key = {};
        k.index = i;
        for (std::size_t b = 0; b < sizeof bytes; ++b)
            k.key[b / 8] = (k.key[b / 8] << 8) | upperAscii(bytes[b]);
    }
    std::stable_sort(order.begin(), order.end(), [&](const Keyed &x, const Keyed &y) {
        if (x.key != y.key)
            return x.key < y.key;
        return employeeLineLess(found.utf8(x.index), found.utf8(y.index));
    });
    out.reserve(order.size(), found.textBytes());
    for (const Keyed &k : order)
        out.append(found.position(k.index), found.utf8(k.index));
    out.shrinkToFit();
}
