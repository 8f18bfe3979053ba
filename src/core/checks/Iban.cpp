/*
 * Computes the MOD 97-10 IBAN check. IbanRemainder upper-cases ASCII, drops the first "IBAN" word
 * and moves the first four characters to the end. It then turns letters into two-digit numbers and
 * reduces the long digit string modulo 97 piece by piece, so each value read fits easily in a
 * qint64. IbanIsValid strips blanks first and accepts a remainder of 1.
 */
#include "Iban.h"

#include "common/TextUtil.h"

#include <optional>

namespace {

// The decimal value of a text of digits only; nothing for anything else (a sign included).
std::optional<qint64> digitsValue(QStringView s)
{
    if (s.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : s) {
        // Rejects spaces too, so IbanRemainder called with blanks still in the text returns 0.
        if (c.unicode() < '0' || c.unicode() > '9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QString IbanLettersToDigits(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            out += QString::number(c.unicode() - 'A' + 10);
        else
            out += c;
    }
    return out;
}

int IbanRemainder(const QString &iban)
{
    QString s = text::upperAscii(iban);
    const qsizetype word = s.indexOf(QStringLiteral("IBAN"));
    if (word >= 0)
        s.remove(word, 4);
    // For example, "IT60X…" becomes "X…IT60", which then turns into "33…182960".
    s = s.mid(4) + s.left(4);
    const QString digits = IbanLettersToDigits(s);

    // Piece by piece, so that no number read exceeds nine digits.
    QString carried;
    qsizetype pieceLength = 9;
    qsizetype position = 0;
    int remainder = 0;
    while (position < digits.size()) {
        if (pieceLength > digits.size())
            pieceLength = digits.size();
        // Each step prepends the previous remainder to the next digits. With a remainder of 42,
        // the next piece takes 7 digits, so the value stays at 9 digits.
        carried += QStringView(digits).mid(position, pieceLength);
        const auto value = digitsValue(carried);
        // A non-digit character gives 0, which is never the valid remainder 1.
        if (!value)
            return 0;
        remainder = int(*value % 97);
        position += pieceLength;
        carried = QString::number(remainder);
        pieceLength = 9 - carried.size();
    }
    return remainder;
}

bool IbanIsValid(const QString &iban)
{
    QString compact = iban;
    compact.remove(u' ');
    return IbanRemainder(compact) == 1;
}
