#include "ShellOpen.h"

#include "TextUtil.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString &)> g_handler;
}

QString TMisc::targetUrl(const QString &sCommand)
{
    QString target = text::trimmed(sCommand);
    if (target.size() >= 2 && target.startsWith(u'"') && target.endsWith(u'"'))
        target = target.sliced(1, target.size() - 2);
    // A scheme of one letter is a Windows drive, not a protocol.
    const bool hasScheme = QUrl(target, QUrl::TolerantMode).scheme().size() > 1;
    const QUrl url = hasScheme ? QUrl(target, QUrl::TolerantMode) : QUrl::fromLocalFile(target);
    return url.toString(QUrl::FullyEncoded);
}

void TMisc::Open(const QString &sCommand)
{
    if (g_handler) {
        g_handler(sCommand);
        return;
    }
    // openUrl's result tells nothing on every platform; nothing is reported either way.
    QDesktopServices::openUrl(QUrl(targetUrl(sCommand), QUrl::StrictMode));
}

void TMisc::setHandlerForTesting(std::function<void(const QString &)> handler)
{
    g_handler = std::move(handler);
}
