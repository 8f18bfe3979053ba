#include "PaddedLine.h"

#include "common/Cp1252.h"
#include "common/TextUtil.h"

#include <algorithm>
#include <cstring>

QString paddedLine(std::span<const LinePiece> pieces, std::span<const QString> fields)
{
    QString line;
    line.reserve(160);
    for (const LinePiece &p : pieces) {
        line += QLatin1String(p.label);
        const QString value = text::trimmed(fields[std::size_t(p.field)]);
        line += p.width == 0 ? value : value.left(p.width).leftJustified(p.width, u' ');
    }
    return line;
}

namespace {

// The most bytes a line can take: every character of a field gives at most 3 UTF-8 bytes.
std::size_t lineBound(std::span<const LinePiece> pieces)
{
    std::size_t bound = 0;
    for (const LinePiece &p : pieces)
        bound += p.labelSize + 3 * std::size_t(std::max(p.capacity, p.width));
    return bound;
}

} // namespace

void appendPaddedLine(std::span<const LinePiece> pieces, const char *record, std::string &out)
{
    // Built in one buffer; a line longer than the usual ones gets a buffer of its size.
    char stackBuffer[2048];
    std::string heapBuffer;
    const std::size_t bound = lineBound(pieces);
    if (bound > sizeof stackBuffer)
        heapBuffer.resize(bound);
    char *const buffer = heapBuffer.empty() ? stackBuffer : heapBuffer.data();
    char *at = buffer;
    for (const LinePiece &p : pieces) {
        std::memcpy(at, p.label, p.labelSize);
        at += p.labelSize;
        std::string_view value = field::rawTrimmed(record + p.offset, p.capacity);
        if (p.width > 0 && value.size() > std::size_t(p.width))
            value = value.substr(0, std::size_t(p.width));
        at = cp1252::writeUtf8(at, value);
        if (p.width > 0 && value.size() < std::size_t(p.width)) {
            std::memset(at, ' ', std::size_t(p.width) - value.size());
            at += std::size_t(p.width) - value.size();
        }
    }
    out.append(buffer, std::size_t(at - buffer));
}
