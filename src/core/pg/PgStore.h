#pragma once

#include "PgConnection.h"
#include "store/Store.h"

#include <QDeadlineTimer>

#include <array>
#include <memory>

class QSocketNotifier;
class QTimer;

// The installation on a PostgreSQL server, for several desks and depots: both archives (each
// card's exact record, its position as key, and the decoded columns the queries need), the
// photos, the attachment copies and the access file. The operator name and the spreadsheet
// export stay on this workstation, as with the folder. Each command is one transaction;
// statements carry what the operator typed only as parameters.
class PgStore : public Store
{
    Q_OBJECT
public:
    static constexpr int kSchemaVersion = 1;

    explicit PgStore(const QString &conninfo);
    ~PgStore() override;

    // Connects and checks the schema; throws pg::ConnectError, or ArchiveError with an Italian
    // reason when the database holds no installation or a newer one.
    void open();
    QString serverName() const;

    // The tables of an installation, in an empty database (the schema's owner runs this).
    static void createSchema(pg::Connection &db);
    // Whether the tables exist; throws ArchiveError for a schema newer than this program.
    static bool hasSchema(pg::Connection &db);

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

    // Raw records, for moving an installation in and out: appends whole records after the
    // last (positions follow on), and visits every record in position order.
    static void appendRecords(pg::Connection &db, ArchiveKind archive, std::string_view records);
    static void visitRecords(pg::Connection &db, ArchiveKind archive,
                             const std::function<void(const char *record)> &visit);

    // Watching listens to the server's notifications on a connection of its own, and every few
    // seconds compares the archives' change counters, so a notification lost with a dropped
    // connection is made up for.
    void watch(bool on) override;
    static constexpr int kWatchEveryMs = 5000;
    static constexpr int kQuietAfterFailureMs = 30000;

    pg::Connection &connection() { return *m_db; }

private:
    // The summary lines of the intervention cards the condition selects, in position order.
    void summaryLines(const std::string &where, const std::vector<pg::Param> &params, LineList &out,
                      std::vector<PendingCall> *calls);
    void listen();
    void readNotifications();
    void look();
    std::array<qint64, 2> counters();

    std::unique_ptr<pg::Connection> m_db;
    QString m_conninfo;
    std::unique_ptr<pg::Connection> m_listener;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_poll = nullptr;
    int m_watchers = 0;
    std::array<qint64, 2> m_seen{-1, -1};
    // After a failed look the server is left alone for a while: a server that does not answer
    // would otherwise hold the desk for the connection's timeout every few seconds.
    QDeadlineTimer m_quietUntil;
};
