/*
 * Builds the one-line summaries of employee cards and the name-sorted search list made of them.
 * employeeLine formats a loaded card as Qt text, and appendEmployeeLine formats a raw archive
 * record straight into UTF-8 through cp1252::appendUtf8. Both walk the same kPieces table, so the
 * two give the same text. searchDipendenti turns the filters into one RecordFilter, scans the
 * archive once to collect each matching line with its 1-based position, then reorders the lines
 * with employeeLineLess, which ignores ASCII case.
 */
#include "EmployeeLists.h"

#include "archive/Archives.h"
#include "archive/RecordFilter.h"
#include "common/Cp1252.h"
#include "common/TextUtil.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

using F = TSchedaDipendente;

// One column of the line: the label written first, then the field's value cut or padded to width.
struct Piece {
    const char *label;
    F::Field field;
    int width; // 0: trimmed only
};

// Column order. Availability is last with width 0, so it is only trimmed and ends the line. For
// example, a 30-character name shows its first 26, and a 10-character name gets 16 spaces after
// it.
constexpr Piece kPieces[] = {
    {"", F::Dipendente, 26},     {"  Cel. ", F::Cel, 14},     {"  Qual. ", F::Qualifica, 24},
    {"  Rep. ", F::Reparto, 24}, {"  Disp. ", F::Disponibilita, 0},
};

// Byte offset of a field inside a raw record, taken from the card's fixed layout.
constexpr int offsetOf(F::Field f) { return fieldOffset(F::Layout, std::size_t(f)); }

// Only a-z change; bytes from 0x80 up, which make up the UTF-8 of accented letters, pass as they
// are.
inline unsigned char upperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

} // namespace

QString employeeLine(const TSchedaDipendente &card)
{
    QString line;
    for (const Piece &p : kPieces) {
        line += QLatin1String(p.label);
        const QString value = text::trimmed(card[p.field]);
        line += p.width == 0 ? value : value.left(p.width).leftJustified(p.width, u' ');
    }
    return line;
}

void appendEmployeeLine(const char *record, std::string &out)
{
    for (const Piece &p : kPieces) {
        out += p.label;
        const std::string_view value = field::rawTrimmed(record + offsetOf(p.field), F::Layout[p.field].capacity);
        // Width counts record bytes here, one per Windows-1252 character, so the cut falls where
        // employeeLine's character cut does.
        const std::size_t shown = p.width == 0 ? value.size() : std::min<std::size_t>(value.size(), std::size_t(p.width));
        cp1252::appendUtf8(out, value.substr(0, shown));
        if (p.width > 0 && shown < std::size_t(p.width))
            out.append(std::size_t(p.width) - shown, ' ');
    }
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
    // Room for every card at 130 bytes each, so appends do not reallocate during the scan.
    found.reserve(std::size_t(archive.count()), std::size_t(archive.count()) * 130);
    std::string line;
    filter.scan(archive.file(), [&](const char *record, qint64 index) {
        line.clear();
        appendEmployeeLine(record, line);
        found.append(index + 1, line);
    });
    archive.close();

    std::vector<qsizetype> order(std::size_t(found.size()));
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes, not lines; stable_sort keeps archive order among lines that differ only in
    // ASCII case.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        return employeeLineLess(found.utf8(x), found.utf8(y));
    });
    out.reserve(order.size(), std::size_t(found.memoryBytes()));
    for (qsizetype i : order)
        out.append(found.position(i), found.utf8(i));
    out.shrinkToFit();
}
