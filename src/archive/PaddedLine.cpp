/*
 * Builds a display line from pieces, each a label followed by a field's trimmed value. Width 0
 * takes the whole value; a positive width cuts or space-pads it to exactly that many characters.
 * One form reads QString fields, the other reads raw record bytes and writes them out as UTF-8.
 */
#include "PaddedLine.h"

#include "common/Cp1252.h"
#include "common/TextUtil.h"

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

void appendPaddedLine(std::span<const LinePiece> pieces, const char *record, std::string &out)
{
    // Built in one buffer: every field takes at most 250 characters of at most 3 UTF-8 bytes.
    char buffer[2048];
    char *at = buffer;
    for (const LinePiece &p : pieces) {
        const std::size_t labelSize = std::strlen(p.label);
        std::memcpy(at, p.label, labelSize);
        at += labelSize;
        std::string_view value = field::rawTrimmed(record + p.offset, p.capacity);
        // The cut and the padding count source bytes, one per character, before conversion: width
        // 5 and AB give AB followed by three spaces.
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
