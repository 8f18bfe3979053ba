/*
 * Turns a call time and the current time into the waiting text and the colour level of the pending
 * list, and reads the amber and red minute thresholds from the operator settings file. Both text
 * and level go through minutesWaited, so an invalid time, or one more than five minutes ahead,
 * gives an empty text and Level::None together.
 */
#include "Waiting.h"

#include "archive/OperatorSettings.h"
#include "common/IniFile.h"

namespace waiting {

namespace {

// Minutes waited, or -1 when there is nothing to show.
qint64 minutesWaited(const QDateTime &called, const QDateTime &now)
{
    if (!called.isValid() || !now.isValid())
        return -1;
    // A call up to five minutes in the future still counts as zero, so small clock differences
    // show "0 min": -240 seconds gives max(0, -4) = 0.
    const qint64 seconds = called.secsTo(now);
    if (seconds < -5 * 60)
        return -1;
    return std::max<qint64>(0, seconds / 60);
}

int minutesSetting(const QString &key, int fallback)
{
    bool ok = false;
    const int v = ini::readString(OperatorSettings::path(), QStringLiteral("Attesa"), key).trimmed().toInt(&ok);
    // A missing key, text that is not a number, zero and negative values all fall back to the
    // default, so a threshold is always positive.
    return ok && v > 0 ? v : fallback;
}

} // namespace

Thresholds thresholds()
{
    Thresholds t;
    t.amber = minutesSetting(QStringLiteral("Ambra"), t.amber);
    t.red = minutesSetting(QStringLiteral("Rosso"), t.red);
    return t;
}

QString text(const QDateTime &called, const QDateTime &now)
{
    const qint64 m = minutesWaited(called, now);
    if (m < 0)
        return {};
    if (m < 60)
        return QStringLiteral("%1 min").arg(m);
    if (m < 24 * 60)
        return QStringLiteral("%1 h %2").arg(m / 60).arg(m % 60, 2, 10, QChar(u'0'));
    if (m < 10 * 24 * 60)
        return QStringLiteral("%1 g %2 h").arg(m / (24 * 60)).arg((m / 60) % 24);
    return QStringLiteral("%1 g").arg(m / (24 * 60));
}

Level level(const QDateTime &called, const QDateTime &now, const Thresholds &t)
{
    const qint64 m = minutesWaited(called, now);
    if (m < 0)
        return Level::None;
    // Red is tested first, so a red threshold at or below amber still yields Red.
    if (m >= t.red)
        return Level::Red;
    if (m >= t.amber)
        return Level::Amber;
    return Level::Normal;
}

} // namespace waiting
