#pragma once

#include "FixedField.h"

#include <QString>

#include <span>
#include <string>

// The one-line summaries of the list windows: a label and a field's trimmed text, padded with
// blanks or cut to a width (0: trimmed only), piece after piece. Widths count characters,
// which are the Windows-1252 bytes of the record.
struct LinePiece {
    const char *label;
    std::size_t labelSize;
    int field;
    int offset;   // of the field in the record
    int capacity;
    int width;
};

template <std::size_t N>
constexpr LinePiece linePiece(const std::array<FieldSpec, N> &layout, const char *label, int field, int width)
{
    return {label, std::char_traits<char>::length(label), field, fieldOffset(layout, std::size_t(field)),
            layout[std::size_t(field)].capacity, width};
}

// From the fields as text (a card on screen).
QString paddedLine(std::span<const LinePiece> pieces, std::span<const QString> fields);
// Straight from a record's raw bytes, appended to out as UTF-8.
void appendPaddedLine(std::span<const LinePiece> pieces, const char *record, std::string &out);
