#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// The lines of a list window, each with the 1-based position of the card it stands for. The
// UTF-8 text is kept in blocks of 1 MiB that never move, so a list grows without copying what
// it holds and without reserving room it may not use: its peak memory is its size.
class LineList
{
public:
    void clear();

    void append(qint64 position, std::string_view utf8);
    void append(qint64 position, const QString &line);

    qsizetype size() const { return qsizetype(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    QString line(qsizetype i) const;
    std::string_view utf8(qsizetype i) const
    {
        const Line &l = m_lines[std::size_t(i)];
        return {l.text, l.length};
    }
    qint64 position(qsizetype i) const { return m_lines[std::size_t(i)].position; }

    // Puts the lines in the given order: order[k] is the index of the line that becomes line k;
    // every index once. The text stays where it is.
    void reorder(std::span<const std::uint32_t> order);

    // Memory held, for the benchmarks.
    std::size_t memoryBytes() const;

private:
    struct Line {
        const char *text;
        std::uint32_t length;
        qint64 position;
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity;
    };
    std::vector<Block> m_blocks;
    std::size_t m_used = 0; // in the last block
    std::vector<Line> m_lines;
};

// Find in a list window: the search text with A-Z lowered occurs in the line with A-Z lowered
// (accented letters as they are; an empty text matches nothing). A new search tests from the
// first line; the same search repeated starts after the selected line, wraps, and ends on the
// selected line itself. The line to select, or -1 when none matches.
qsizetype findInList(const LineList &lines, qsizetype selected, const QString &searchLower,
                     bool repeated);
