/*
 * Implements the shared text rules: trimming and blank tests by code value, ASCII-only case
 * changes, and fixed day-first date and 24-hour time formats that do not depend on the locale.
 */
#include "TextUtil.h"

namespace text {

QString trimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Codes up to 32 are the control characters and the space; a non-breaking space (160) is kept.
    while (begin < end && s[begin].unicode() <= 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 32)
        --end;
    return s.sliced(begin, end - begin).toString();
}

bool isBlank(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() > 32)
            return false;
    return true;
}

QString upperAscii(QStringView s)
{
    QString out = s.toString();
    for (QChar &c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return out;
}

QString lowerAscii(QStringView s)
{
    QString out = s.toString();
    for (QChar &c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

QString twoDigits(int value)
{
    // Pads but never cuts: 5 gives "05", and 123 stays "123".
    return QString::number(value).rightJustified(2, u'0');
}

QString dateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    // The year is padded to four digits, so year 999 gives "0999".
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/'
        + QString::number(date.year()).rightJustified(4, u'0');
}

QDate parseDate(QStringView s)
{
    // Text that does not match the format gives an invalid QDate.
    return QDate::fromString(trimmed(s), QStringLiteral("dd/MM/yyyy"));
}

QString timeText(const QTime &time, bool withSeconds)
{
    if (!time.isValid())
        return {};
    QString out = twoDigits(time.hour()) + u':' + twoDigits(time.minute());
    if (withSeconds)
        out += u':' + twoDigits(time.second());
    return out;
}

} // namespace text
