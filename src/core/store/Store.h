#pragma once

#include "access/AccessFile.h"
#include "archive/ArchiveError.h"
#include "archive/Records.h"
#include "attachments/AttachmentFiles.h"
#include "common/LineList.h"
#include "common/SaveFile.h"
#include "employees/EmployeeLists.h"
#include "interventions/ExportTable.h"
#include "interventions/InterventiLists.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

enum class ArchiveKind { Interventi, Dipendenti };

template <class Record> constexpr ArchiveKind archiveOf();
template <> constexpr ArchiveKind archiveOf<TSchedaIntervento>() { return ArchiveKind::Interventi; }
template <> constexpr ArchiveKind archiveOf<TSchedaDipendente>() { return ArchiveKind::Dipendenti; }

// Everything the windows read and write, whatever holds it. Start-up builds one store and the
// windows reach the data only through it: no window knows a file, a folder or a server. The
// folder store keeps the specified files; another store answers the same calls the same way.
//
// Archive calls and queries throw ArchiveError when the data cannot be reached; each call is a
// whole command (opened, done, closed), so nothing stays open between two calls.
class Store : public QObject
{
    Q_OBJECT
public:
    using Progress = std::function<bool(qint64 done, qint64 total)>; // false: stop

    // Cards by their 1-based position; a position never changes, nothing is deleted.
    virtual qint64 count(ArchiveKind archive) = 0;
    virtual void read(ArchiveKind archive, qint64 position, std::span<QString> fields) = 0;
    // Returns the new card's position.
    virtual qint64 append(ArchiveKind archive, std::span<const QString> fields) = 0;
    virtual void rewrite(ArchiveKind archive, qint64 position, std::span<const QString> fields) = 0;

    // The lists the windows show, each line with its card's position. The pending list can also
    // give, line by line, when the call came and the driver sent.
    virtual void pendingLines(LineList &out, std::vector<PendingCall> *calls = nullptr) = 0;
    virtual void searchLines(const SearchFilters &filters, LineList &out) = 0;
    virtual void employeeLines(const EmployeeFilters &filters, LineList &out) = 0;
    // False when progress stopped it: the rows read are then not the archive.
    virtual bool exportRows(ExportTable &out, const Progress &progress = {}) = 0;

    // The spreadsheet export of this desk, replaced whole (the previous one stays on failure),
    // and handed to the desktop.
    virtual bool saveExport(const fileio::Writer &write) = 0;
    virtual void openExport() = 0;

    // Employee photos by card position; false when there is none or it cannot be read/written.
    virtual bool readPhoto(qint64 position, QImage &photo) = 0;
    virtual bool writePhoto(qint64 position, const QImage &photo) = 0;
    virtual bool removePhoto(qint64 position) = 0;

    // Attachment copies by bare name.
    virtual bool attachmentExists(const QString &name) = 0;
    // Whether the file at source is the stored copy of that name itself.
    virtual bool isAttachment(const QString &source, const QString &name) = 0;
    virtual attachments::Copy copyAttachmentIn(const QString &source, const QString &name,
                                               const Progress &progress = {}) = 0;
    virtual void openAttachment(const QString &name) = 0;

    // The access password.
    virtual AccessFile::Result checkPassword(const QString &typed) = 0;
    virtual bool storePassword(const QString &typed) = 0;

    // The operator of this workstation: always a local setting.
    virtual QString operatorName() = 0;
    virtual bool setOperatorName(const QString &name) = 0;

    // Typed helpers over the archive calls.
    template <class Record>
    Record readCard(qint64 position)
    {
        Record r;
        read(archiveOf<Record>(), position, r.fields);
        return r;
    }
    template <class Record>
    qint64 appendCard(const Record &r) { return append(archiveOf<Record>(), r.fields); }
    template <class Record>
    void rewriteCard(qint64 position, const Record &r) { rewrite(archiveOf<Record>(), position, r.fields); }

    // While at least one window watches, a change made at another desk is signalled within a
    // few seconds (each call with true is matched by one with false).
    virtual void watch(bool on) = 0;

signals:
    // An archive grew or one of its cards changed (here or at another desk).
    void changed(ArchiveKind archive);
};

// The store of this process: the one start-up installed, or a folder store over the program
// folder until then.
Store &currentStore();
void installStore(std::unique_ptr<Store> store);
