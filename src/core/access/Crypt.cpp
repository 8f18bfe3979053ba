/*
 * Turns a password into hexadecimal digit pairs and back with a running-key scramble. Each
 * character's low byte is XORed with the high byte of a 16-bit key and written as two uppercase
 * digits. The key then advances from the scrambled byte, so each byte depends on all the bytes
 * before it. Unscrambling walks the same key sequence from the same start, which makes it the
 * exact inverse for character codes up to 255.
 */
#include "Crypt.h"

namespace {

constexpr quint16 kStartKey = 9426;
constexpr quint16 kMultiplier = 35914;
constexpr quint16 kAddend = 29183;

inline quint16 nextKey(quint16 key, quint8 scrambled)
{
    // The cast wraps the result to 16 bits. The key advances from the scrambled byte, not the
    // plain one, so both directions compute the same next key.
    return quint16((quint32(scrambled) + key) * kMultiplier + kAddend);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QString ScrambleText(const QString &plain)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(plain.size() * 2);
    quint16 key = kStartKey;
    for (QChar ch : plain) {
        // Codes above 255 lose their high byte here, which is why isStorablePassword rejects them.
        const quint8 c = quint8((ch.unicode() & 0xFF) ^ (key >> 8));
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 0xF]);
        key = nextKey(key, c);
    }
    return out;
}

QString UnscrambleText(const QString &hex)
{
    QString out;
    // Integer division drops a final odd digit.
    const qsizetype pairs = hex.size() / 2;
    out.reserve(pairs);
    quint16 key = kStartKey;
    for (qsizetype i = 0; i < pairs; ++i) {
        const int hi = hexDigit(hex[2 * i]);
        const int lo = hexDigit(hex[2 * i + 1]);
        // The message gives the offset of the bad pair, e.g. 4 for the third pair.
        if (hi < 0 || lo < 0)
            throw ScrambleError("not a hexadecimal pair at " + std::to_string(2 * i));
        const quint8 c = quint8(hi * 16 + lo);
        out += QChar(char16_t(c ^ (key >> 8)));
        key = nextKey(key, c);
    }
    return out;
}

bool isStorablePassword(const QString &password)
{
    // 255 characters scramble to 510 digits, the most checkStored accepts.
    if (password.size() > 255)
        return false;
    for (QChar c : password)
        if (c.unicode() > 255)
            return false;
    return true;
}
