#pragma once

#include "ArchiveError.h"
#include "FixedField.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <span>

// A headerless file of fixed-size records, opened and closed within one command. Every
// failure throws ArchiveError. Writes hold an exclusive OS lock for their length, and an
// append takes its position under that lock, so workstations sharing the folder never write
// over each other's records.
class RecordFile
{
public:
    RecordFile(QString path, std::span<const FieldSpec> layout);
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Opens for reading and writing, creating a missing file empty; positioned at record 0.
    void open();
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    // File size div record size: a trailing piece shorter than a record is not a record.
    qint64 count();
    // 0-based index of the record the next sequential read would give.
    qint64 currentIndex() const { return m_current; }

    // Record at a 0-based index; afterwards the current index is index + 1.
    void read(qint64 index, std::span<QString> values);
    // Record at the current index, read through a large block buffer; false at the end.
    bool readNext(std::span<QString> values);
    // Visits every record from the current index on, as raw bytes read in large blocks:
    // visit(const char *record, qint64 index) returns false to stop. Any failure throws.
    template <class Visit>
    void scan(Visit &&visit)
    {
        requireOpen();
        for (;;) {
            const char *block = nullptr;
            qint64 first = 0;
            const qint64 records = nextBlock(block, first);
            if (records == 0)
                return;
            for (qint64 i = 0; i < records; ++i)
                if (!visit(block + i * m_recordSize, first + i))
                    return;
        }
    }

    // Overwrites the record at index (index == count appends); the current index becomes index + 1.
    void write(qint64 index, std::span<const QString> values);
    // Writes at the record count taken under the lock; returns the new record's 1-based position.
    qint64 append(std::span<const QString> values);

    int recordSize() const { return m_recordSize; }

    // How long a write waits for another workstation's lock (10 s unless a test says otherwise).
    static void setLockTimeout(std::chrono::milliseconds timeout);
    QString path() const { return m_file.fileName(); }

private:
    class WriteLock;
    void requireOpen() const;
    void writeAt(qint64 index, std::span<const QString> values);
    // Reads the block of records that starts at the current index; false at the end.
    bool loadBlock();
    // Reads the block of records after the current index; their count (0 at the end).
    qint64 nextBlock(const char *&block, qint64 &first);
    [[noreturn]] void fail(const char *what) const;

    QFile m_file;
    std::span<const FieldSpec> m_layout;
    int m_recordSize;
    qint64 m_current = 0;
    QByteArray m_block;        // records read ahead by readNext
    qint64 m_blockFirst = 0;   // index of the first record in m_block
    qint64 m_blockRecords = 0;
};

// The same file, typed by its record.
template <class Record>
class Archive
{
public:
    explicit Archive(const QString &path) : m_file(path, Record::Layout) {}

    void open() { m_file.open(); }
    void close() { m_file.close(); }
    qint64 count() { return m_file.count(); }
    qint64 currentIndex() const { return m_file.currentIndex(); }

    // Card n is record n - 1.
    Record readCard(qint64 n)
    {
        Record r;
        m_file.read(n - 1, r.fields);
        return r;
    }
    bool readNext(Record &r) { return m_file.readNext(r.fields); }
    void writeCard(qint64 n, const Record &r) { m_file.write(n - 1, r.fields); }
    qint64 append(const Record &r) { return m_file.append(r.fields); }

    RecordFile &file() { return m_file; }

private:
    RecordFile m_file;
};
