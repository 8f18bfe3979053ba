#pragma once

#include "Store.h"

class QTimer;

// The specified installation: plain fixed-record files, photos and attachment copies in the
// data folder (ProgramFolder), read and written with the archive's locks and safe writes.
// Every call finds the folder anew, so a test's temporary program folder is used as it is.
class FolderStore : public Store
{
    Q_OBJECT
public:
    using Store::Store;

    qint64 count(ArchiveKind archive) override;
    void read(ArchiveKind archive, qint64 position, std::span<QString> fields) override;
    qint64 append(ArchiveKind archive, std::span<const QString> fields) override;
    void rewrite(ArchiveKind archive, qint64 position, std::span<const QString> fields) override;

    void pendingLines(LineList &out, std::vector<PendingCall> *calls = nullptr) override;
    void searchLines(const SearchFilters &filters, LineList &out) override;
    void employeeLines(const EmployeeFilters &filters, LineList &out) override;
    bool exportRows(ExportTable &out, const Progress &progress = {}) override;
    bool saveExport(const fileio::Writer &write) override;
    void openExport() override;

    bool readPhoto(qint64 position, QImage &photo) override;
    bool writePhoto(qint64 position, const QImage &photo) override;
    bool removePhoto(qint64 position) override;

    bool attachmentExists(const QString &name) override;
    bool isAttachment(const QString &source, const QString &name) override;
    attachments::Copy copyAttachmentIn(const QString &source, const QString &name,
                                       const Progress &progress = {}) override;
    void openAttachment(const QString &name) override;

    AccessFile::Result checkPassword(const QString &typed) override;
    bool storePassword(const QString &typed) override;

    QString operatorName() override;
    bool setOperatorName(const QString &name) override;

    // Watching looks at each archive's size and time every two seconds: one stat() each,
    // whatever the archive's size.
    void watch(bool on) override;
    static constexpr int kWatchEveryMs = 2000;

    // The export's file in the data folder.
    static QString exportPath();

    // What the watch compares: size and modification time of an archive file.
    struct Stamp {
        qint64 size = -1;
        qint64 modified = 0;
        bool operator==(const Stamp &) const = default;
    };
    static Stamp stampOf(ArchiveKind archive);

private:
    void look();
    void ownChange(ArchiveKind archive);

    QTimer *m_poll = nullptr;
    int m_watchers = 0;
    Stamp m_seen[2];
};
