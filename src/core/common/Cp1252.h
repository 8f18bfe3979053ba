#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// Windows-1252 with our own table: Qt's codec for it depends on ICU, which Qt on Windows may lack.
namespace cp1252 {

// The character a byte stands for. 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the same code
// points, as Windows does.
char16_t toUnicode(unsigned char byte);
// The byte for a character, or -1 when the code page cannot hold it.
int fromUnicode(char32_t codePoint);

// One byte per character; "?" for what the code page cannot hold.
QByteArray encode(QStringView text);
QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

// Writes the UTF-8 of Windows-1252 bytes at dest, which has room for 3 bytes a character;
// returns the end (the fast way from the archive to a list line).
char *writeUtf8(char *dest, std::string_view bytes);

} // namespace cp1252
