#include "ShellOpen.h"

#include "TextUtil.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
std::function<void(const QString &)> g_handler;

// The texts handed to the desktop carry personal data (addresses, document names). Whatever
// the desktop layer prints about them while opening stays off the console.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

class MutedMessages
{
public:
    MutedMessages() : m_previous(qInstallMessageHandler(dropMessage)) {}
    ~MutedMessages() { qInstallMessageHandler(m_previous); }
    MutedMessages(const MutedMessages &) = delete;
    MutedMessages &operator=(const MutedMessages &) = delete;

private:
    QtMessageHandler m_previous;
};

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// xdg-open and the openers it starts report failures on their standard error, naming the
// address or the file: start it ourselves with both outputs going nowhere.
bool openThroughXdg(const QUrl &url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    QProcess process;
    process.setProgram(opener);
    process.setArguments({url.toString(QUrl::FullyEncoded)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}
#else
bool openThroughXdg(const QUrl &) { return false; }
#endif
} // namespace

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
    const QUrl url(targetUrl(sCommand), QUrl::StrictMode);
    MutedMessages muted;
    // openUrl's result tells nothing on every platform; nothing is reported either way.
    if (!openThroughXdg(url))
        QDesktopServices::openUrl(url);
}

QString TMisc::mailAddress(const QString &address)
{
    // Only an address: "?", "&", "#" and the like are encoded, so no field of the message
    // (an attachment, a body) can ride in with the text of the field.
    return QStringLiteral("mailto:")
        + QString::fromLatin1(QUrl::toPercentEncoding(text::trimmed(address), "@.+-_~!$'*"));
}

void TMisc::setHandlerForTesting(std::function<void(const QString &)> handler)
{
    g_handler = std::move(handler);
}
