/*
 * Keeps list-window lines as UTF-8 text copied into large append-only blocks, with one small
 * record per line holding a pointer, a length and the card position. append fills the last block
 * or opens a new one. reorder permutes only those records, and findInList scans the text with an
 * ASCII-only case fold. Views returned by utf8 point into the blocks and dangle after clear.
 */
#include "LineList.h"

#include "TextUtil.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kBlock = std::size_t(1) << 20;
}

void LineList::clear()
{
    m_blocks.clear();
    m_used = 0;
    m_lines.clear();
}

void LineList::append(qint64 position, std::string_view utf8)
{
    // A line that does not fit the room left in the last block opens a new block, and the old
    // block's tail stays unused. For example, with 10 bytes left, a 12-byte line gets a new block
    // and those 10 bytes are wasted.
    if (m_blocks.empty() || m_blocks.back().capacity - m_used < utf8.size()) {
        // A line longer than 1 MiB gets a block of exactly its own size.
        const std::size_t capacity = std::max(kBlock, utf8.size());
        m_blocks.push_back({std::make_unique_for_overwrite<char[]>(capacity), capacity});
        m_used = 0;
    }
    char *text = m_blocks.back().bytes.get() + m_used;
    // An empty view may carry a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!utf8.empty())
        std::memcpy(text, utf8.data(), utf8.size());
    m_used += utf8.size();
    m_lines.push_back({text, std::uint32_t(utf8.size()), position});
}

void LineList::append(qint64 position, const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    append(position, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QString LineList::line(qsizetype i) const
{
    const std::string_view v = utf8(i);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

void LineList::reorder(std::span<const std::uint32_t> order)
{
    // Follows each cycle of the permutation, so no second list of lines is made.
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        const Line first = m_lines[start];
        std::size_t k = start;
        while (order[k] != start) {
            m_lines[k] = m_lines[order[k]];
            placed[k] = true;
            k = order[k];
        }
        m_lines[k] = first;
        placed[k] = true;
    }
}

std::size_t LineList::memoryBytes() const
{
    std::size_t bytes = m_lines.capacity() * sizeof(Line);
    for (const Block &b : m_blocks)
        bytes += b.capacity;
    return bytes;
}

namespace {

// Lowering only A-Z touches only ASCII bytes, so the match can be made on the UTF-8 bytes.
bool containsFolded(std::string_view line, const std::string &needle, std::string &scratch)
{
    // The caller's scratch buffer is reused from line to line, so the scan does not allocate for
    // each line.
    scratch.resize(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        scratch[i] = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    }
    return std::string_view(scratch).find(needle) != std::string_view::npos;
}

} // namespace

qsizetype findInList(const LineList &lines, qsizetype selected, const QString &searchLower,
                     bool repeated)
{
    const qsizetype n = lines.size();
    if (n == 0 || searchLower.isEmpty())
        return -1;
    const QByteArray needleBytes = text::lowerAscii(searchLower).toUtf8();
    const std::string needle(needleBytes.constData(), std::size_t(needleBytes.size()));
    const qsizetype start = repeated ? qBound<qsizetype>(0, selected, n - 1) : 0;
    std::string scratch;
    for (qsizetype k = repeated ? 1 : 0; k <= n; ++k) {
        const qsizetype i = (start + k) % n;
        if (containsFolded(lines.utf8(i), needle, scratch))
            return i;
    }
    return -1;
}
