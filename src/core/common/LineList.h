#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The lines of a list window, each with the 1-based position of the card it stands for. Kept
// as one UTF-8 buffer: 100 000 summary lines take a few bytes more than their text.
class LineList
{
public:
    void clear();
    void reserve(std::size_t lines, std::size_t bytes);
    // Gives back reserved room that is far larger than what is used.
    void shrinkToFit();

    void append(qint64 position, std::string_view utf8);
    void append(qint64 position, const QString &line);

    qsizetype size() const { return qsizetype(m_positions.size()); }
    bool isEmpty() const { return m_positions.empty(); }
    QString line(qsizetype i) const;
    std::string_view utf8(qsizetype i) const;
    qint64 position(qsizetype i) const { return m_positions[std::size_t(i)]; }

    // Bytes of all the lines' text.
    std::size_t textBytes() const { return m_text.size(); }
    // Memory held, for the benchmarks.
    std::size_t memoryBytes() const;

private:
    std::string m_text;
    std::vector<std::size_t> m_ends;
    std::vector<qint64> m_positions;
};

// Find in a list window: the search text with A-Z lowered occurs in the line with A-Z lowered
// (accented letters as they are; an empty text matches nothing). A new search tests from the
// first line; the same search repeated starts after the selected line, wraps, and ends on the
// selected line itself. The line to select, or -1 when none matches.
qsizetype findInList(const LineList &lines, qsizetype selected, const QString &searchLower,
                     bool repeated);
