#include "LineList.h"

#include "TextUtil.h"

#include <algorithm>
#include <cstring>

void LineList::clear()
{
    m_text.clear();
    m_ends.clear();
    m_positions.clear();
}

void LineList::reserve(std::size_t lines, std::size_t bytes)
{
    m_text.reserve(bytes);
    m_ends.reserve(lines);
    m_positions.reserve(lines);
}

void LineList::shrinkToFit()
{
    if (m_text.capacity() > 2 * m_text.size() + 4096) {
        m_text.shrink_to_fit();
        m_ends.shrink_to_fit();
        m_positions.shrink_to_fit();
    }
}

void LineList::append(qint64 position, std::string_view utf8)
{
    m_text.append(utf8);
    m_ends.push_back(m_text.size());
    m_positions.push_back(position);
}

void LineList::append(qint64 position, const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    append(position, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::string_view LineList::utf8(qsizetype i) const
{
    const std::size_t begin = i == 0 ? 0 : m_ends[std::size_t(i) - 1];
    return std::string_view(m_text).substr(begin, m_ends[std::size_t(i)] - begin);
}

QString LineList::line(qsizetype i) const
{
    const std::string_view v = utf8(i);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

std::size_t LineList::memoryBytes() const
{
    return m_text.capacity() + m_ends.capacity() * sizeof(std::size_t)
        + m_positions.capacity() * sizeof(qint64);
}

namespace {

// Lowering only A-Z touches only ASCII bytes, so the match can be made on the UTF-8 bytes.
bool containsFolded(std::string_view line, const std::string &needle, std::string &scratch)
{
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
