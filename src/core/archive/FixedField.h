#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// A fixed text field of N characters: a length byte, then N bytes of Windows-1252 text.
struct FieldSpec {
    const char *name;
    int capacity;
};

constexpr int fieldBytes(const FieldSpec &f) { return f.capacity + 1; }

template <std::size_t N>
constexpr int fieldOffset(const std::array<FieldSpec, N> &layout, std::size_t index)
{
    int offset = 0;
    for (std::size_t i = 0; i < index; ++i)
        offset += fieldBytes(layout[i]);
    return offset;
}

template <std::size_t N>
constexpr int layoutSize(const std::array<FieldSpec, N> &layout)
{
    return fieldOffset(layout, N);
}

namespace field {

// Trims, converts to Windows-1252, cuts to the capacity; the bytes after the text are zero.
// dest holds capacity + 1 bytes.
void store(char *dest, int capacity, QStringView text);
// The trimmed text; a length byte above the capacity reads as the capacity.
QString read(const char *src, int capacity);

// The trimmed Windows-1252 bytes of a field, without decoding them (fast scans of an archive).
std::string_view rawTrimmed(const char *src, int capacity);

// A whole record of fields laid out back to back.
void storeRecord(std::span<const FieldSpec> layout, std::span<const QString> values, char *dest);
void readRecord(std::span<const FieldSpec> layout, const char *src, std::span<QString> values);

} // namespace field
