/*
 * Builds a web map search address from the trimmed place, fully percent-encoded; it is empty for a
 * blank place.
 */
#include "MapLink.h"

#include "common/TextUtil.h"

#include <QUrl>

QString mapAddress(const QString &place)
{
    const QString trimmed = text::trimmed(place);
    if (trimmed.isEmpty())
        return {};
    return QStringLiteral("https://www.google.com/maps/search/?api=1&query=")
        + QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
}
