/*
 * Implements the Store interface over files in the data folder, mostly by passing calls on to
 * archive, photo, attachment, password and operator helpers. Record commands go through withFile,
 * which opens a fixed-record file for one command and closes it after. Watching is counted: a
 * two-second timer compares each archive's size-and-time stamp and emits changed when one moves.
 * Writes call ownChange, which refreshes that stamp and emits at once.
 */
#include "FolderStore.h"

#include "archive/Archives.h"
#include "archive/OperatorSettings.h"
#include "archive/PhotoFiles.h"
#include "common/ShellOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <type_traits>

namespace {

QString archivePath(ArchiveKind archive)
{
    return archive == ArchiveKind::Interventi ? interventiArchivePath() : dipendentiArchivePath();
}

std::span<const FieldSpec> layoutOf(ArchiveKind archive)
{
    return archive == ArchiveKind::Interventi ? std::span<const FieldSpec>(TSchedaIntervento::Layout)
                                              : std::span<const FieldSpec>(TSchedaDipendente::Layout);
}

// One archive command: opened, done, closed (a failure to close after the work is a failure).
template <class Work>
auto withFile(ArchiveKind archive, Work &&work)
{
    RecordFile file(archivePath(archive), layoutOf(archive));
    file.open();
    // Chosen by the work's return type: void work returns nothing, and other work returns its
    // result after the file is closed.
    if constexpr (std::is_void_v<decltype(work(file))>) {
        work(file);
        file.close();
    } else {
        auto result = work(file);
        file.close();
        return result;
    }
}

} // namespace

qint64 FolderStore::count(ArchiveKind archive)
{
    return withFile(archive, [](RecordFile &f) { return f.count(); });
}

void FolderStore::read(ArchiveKind archive, qint64 position, std::span<QString> fields)
{
    // Callers count cards from 1 and the file counts from 0, so card 1 is record 0.
    withFile(archive, [&](RecordFile &f) { f.read(position - 1, fields); });
}

qint64 FolderStore::append(ArchiveKind archive, std::span<const QString> fields)
{
    const qint64 position = withFile(archive, [&](RecordFile &f) { return f.append(fields); });
    ownChange(archive);
    return position;
}

void FolderStore::ownChange(ArchiveKind archive)
{
    // The watch then does not report this desk's own change a second time.
    if (m_watchers > 0)
        m_seen[int(archive)] = stampOf(archive);
    // Emitted whether or not anyone watches. Because the stamp was just refreshed, the next look
    // does not report this write again.
    emit changed(archive);
}

FolderStore::Stamp FolderStore::stampOf(ArchiveKind archive)
{
    const QFileInfo info(archivePath(archive));
    // A missing file gives size -1, which no existing file has, so its creation or deletion still
    // changes the stamp.
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

void FolderStore::watch(bool on)
{
    // Only the first call that turns watching on starts polling, and only the call that brings the
    // count to zero stops it.
    m_watchers += on ? 1 : -1;
    if (m_watchers > 0 && !m_poll) {
        // Stamps are taken before the timer starts, so changes made before watching are not
        // reported.
        for (ArchiveKind a : {ArchiveKind::Interventi, ArchiveKind::Dipendenti})
            m_seen[int(a)] = stampOf(a);
        m_poll = new QTimer(this);
        m_poll->setInterval(kWatchEveryMs);
        connect(m_poll, &QTimer::timeout, this, &FolderStore::look);
        m_poll->start();
    } else if (m_watchers <= 0 && m_poll) {
        m_watchers = 0;
        delete m_poll;
        m_poll = nullptr;
    }
}

void FolderStore::look()
{
    for (ArchiveKind a : {ArchiveKind::Interventi, ArchiveKind::Dipendenti}) {
        const Stamp now = stampOf(a);
        if (now != m_seen[int(a)]) {
            // The new stamp is stored before emitting, so each change is reported once.
            m_seen[int(a)] = now;
            emit changed(a);
        }
    }
}

void FolderStore::rewrite(ArchiveKind archive, qint64 position, std::span<const QString> fields)
{
    // Checked before the file opens: position 0 throws "card 0 is no card" and nothing is written.
    if (position < 1)
        throw ArchiveError("card " + std::to_string(position) + " is no card");
    withFile(archive, [&](RecordFile &f) { f.write(position - 1, fields); });
    ownChange(archive);
}

void FolderStore::pendingLines(LineList &out, std::vector<PendingCall> *calls)
{
    fillPending(interventiArchivePath(), out, calls);
}

void FolderStore::searchLines(const SearchFilters &filters, LineList &out)
{
    searchInterventi(interventiArchivePath(), filters, out);
}

void FolderStore::employeeLines(const EmployeeFilters &filters, LineList &out)
{
    searchDipendenti(dipendentiArchivePath(), filters, out);
}

bool FolderStore::exportRows(ExportTable &out, const Progress &progress)
{
    return fillExportTable(interventiArchivePath(), out, progress);
}

QString FolderStore::exportPath()
{
    return ProgramFolder::dataFile(QStringLiteral("Riepilogo_Interventi.xls"));
}

bool FolderStore::saveExport(const fileio::Writer &write)
{
    return fileio::saveToFile(exportPath(), write);
}

void FolderStore::openExport()
{
    TMisc::Open(u'"' + QDir::toNativeSeparators(exportPath()) + u'"');
}

bool FolderStore::readPhoto(qint64 position, QImage &photo)
{
    // The card's position in decimal names its photo, so card 42 uses "42".
    return subApriFoto(QString::number(position), photo, QImage());
}

bool FolderStore::writePhoto(qint64 position, const QImage &photo)
{
    // A local copy is handed on, so whatever subSalvaFoto does to it leaves the caller's image as
    // it was.
    QImage copy = photo;
    return subSalvaFoto(QString::number(position), copy, QImage());
}

bool FolderStore::removePhoto(qint64 position)
{
    const QString path = photoPath(QString::number(position));
    // A card with no photo counts as removed.
    return !QFileInfo::exists(path) || QFile::remove(path);
}

bool FolderStore::attachmentExists(const QString &name)
{
    const QString path = attachments::pathOf(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool FolderStore::isAttachment(const QString &source, const QString &name)
{
    const QString path = attachments::pathOf(name);
    return !path.isEmpty() && attachments::sameFile(source, path);
}

attachments::Copy FolderStore::copyAttachmentIn(const QString &source, const QString &name, const Progress &progress)
{
    const QString target = attachments::pathOf(name);
    // An empty target means the name gives no path; mkpath also succeeds when the folder already
    // exists.
    if (target.isEmpty() || !QDir().mkpath(attachments::folder()))
        return attachments::Copy::Failed;
    return attachments::copyFile(source, target, progress);
}

void FolderStore::openAttachment(const QString &name)
{
    const QString path = attachments::pathOf(name);
    if (!path.isEmpty())
        TMisc::Open(u'"' + QDir::toNativeSeparators(path) + u'"');
}

AccessFile::Result FolderStore::checkPassword(const QString &typed)
{
    return AccessFile::check(typed);
}

bool FolderStore::storePassword(const QString &typed)
{
    return AccessFile::store(typed);
}

QString FolderStore::operatorName()
{
    return OperatorSettings::readOperator();
}

bool FolderStore::setOperatorName(const QString &name)
{
    return OperatorSettings::writeOperator(name);
}
