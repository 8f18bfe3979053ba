#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Text rules shared by every screen and archive: trimming drops codes <= 32 at both ends,
// case changes touch only the ASCII letters, dates are always day-first.
namespace text {

QString trimmed(QStringView s);
QString upperAscii(QStringView s);
QString lowerAscii(QStringView s);
bool isBlank(QStringView s);

// "dd/MM/yyyy" whatever the system locale says.
QString dateText(const QDate &date);
QDate parseDate(QStringView s);
// "HH:mm" or "HH:mm:ss".
QString timeText(const QTime &time, bool withSeconds = false);
// Two-digit hour or minute text, "00".."99".
QString twoDigits(int value);

} // namespace text
