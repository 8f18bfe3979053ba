/*
 * Reads and writes a headerless file of fixed-size records laid out by a field layout. read goes
 * straight to one record. readNext and scan read up to 256 KiB at a time into m_block and serve
 * records from there, with m_current as the shared cursor. Every write goes through writeAt, which
 * encodes the record, drops the read-ahead block, then writes, flushes and syncs. write and append
 * first take an OS lock whose wait is bounded. Failures become ArchiveError carrying the file name
 * and the system's error text.
 */
#include "RecordFile.h"

#include "platform/PlatformFile.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace {

// With 512-byte records a block holds 262144 / 512 = 512 records.
constexpr qint64 kBlockBytes = 256 * 1024;

// Shared by every RecordFile; setLockTimeout changes it for all later locks.
std::chrono::milliseconds g_lockTimeout{10000};

} // namespace

void RecordFile::setLockTimeout(std::chrono::milliseconds timeout)
{
    g_lockTimeout = timeout;
}

class RecordFile::WriteLock
{
public:
    // Another workstation may hold the lock: wait for it a bounded time, keeping the screen
    // painted, then give up with the archive error instead of freezing every desk.
    explicit WriteLock(QFile &file) : m_fd(file.handle())
    {
        // Paint and other events are handled for up to 20 ms at a time, but not user input, so
        // nothing typed can start a second command while this one waits.
        m_locked = platformfile::lock(m_fd, g_lockTimeout, [] {
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        });
    }
    ~WriteLock()
    {
        // Only a lock that was actually taken is released.
        if (m_locked)
            platformfile::unlock(m_fd);
    }
    bool locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};

RecordFile::RecordFile(QString path, std::span<const FieldSpec> layout)
    : m_file(path), m_layout(layout)
{
    // Fields of capacity 30 and 10 give records of 31 + 11 = 42 bytes.
    m_recordSize = 0;
    for (const FieldSpec &f : layout)
        m_recordSize += fieldBytes(f);
}

RecordFile::~RecordFile()
{
    // Unlike close(), this never throws.
    m_file.close();
}

void RecordFile::fail(const char *what) const
{
    throw ArchiveError(std::string(what) + ": " + m_file.fileName().toStdString() + ": "
                       + m_file.errorString().toStdString());
}

void RecordFile::requireOpen() const
{
    if (!m_file.isOpen())
        throw ArchiveError("archive not open: " + m_file.fileName().toStdString());
}

void RecordFile::open()
{
    if (m_file.isOpen())
        return;
    // ReadWrite creates a missing file and never truncates an existing one.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail("cannot open archive");
    // Resets the cursor and the block, which may still hold data from an earlier open.
    m_current = 0;
    m_block.clear();
    m_blockRecords = 0;
}

void RecordFile::close()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    m_block.clear();
    m_blockRecords = 0;
    // The state is cleared before the error check, so a failed close still leaves the object
    // closed.
    if (m_file.error() != QFileDevice::NoError)
        fail("cannot close archive");
}

qint64 RecordFile::count()
{
    requireOpen();
    // The size is asked of the OS each time, so records appended by another workstation are
    // counted.
    const qint64 size = platformfile::size(m_file.handle());
    if (size < 0)
        fail("cannot measure archive");
    // 1050 bytes with 100-byte records give 10 records; the last 50 bytes are ignored.
    return size / m_recordSize;
}

void RecordFile::read(qint64 index, std::span<QString> values)
{
    requireOpen();
    if (index < 0 || index >= count())
        throw ArchiveError("record " + std::to_string(index) + " beyond the end of "
                           + m_file.fileName().toStdString());
    QByteArray buffer(m_recordSize, Qt::Uninitialized);
    if (!m_file.seek(index * m_recordSize))
        fail("cannot position in archive");
    if (m_file.read(buffer.data(), m_recordSize) != m_recordSize)
        fail("cannot read archive");
    field::readRecord(m_layout, buffer.constData(), values);
    m_current = index + 1;
}

bool RecordFile::loadBlock()
{
    const qint64 total = count();
    if (m_current >= total)
        return false;
    // A record larger than a block still gets a block of one record.
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / m_recordSize);
    const qint64 records = std::min(perBlock, total - m_current);
    m_block.resize(records * m_recordSize);
    if (!m_file.seek(m_current * m_recordSize))
        fail("cannot position in archive");
    const qint64 got = m_file.read(m_block.data(), m_block.size());
    // A read shorter than one record fails; a longer short read keeps only its whole records.
    if (got < m_recordSize)
        fail("cannot read archive");
    m_blockFirst = m_current;
    m_blockRecords = got / m_recordSize;
    return true;
}

bool RecordFile::readNext(std::span<QString> values)
{
    requireOpen();
    // The block is reused only while the cursor lies inside it; read or a write moves the cursor,
    // and the next call then reloads.
    if ((m_current < m_blockFirst || m_current >= m_blockFirst + m_blockRecords) && !loadBlock())
        return false;
    field::readRecord(m_layout, m_block.constData() + (m_current - m_blockFirst) * m_recordSize,
                      values);
    ++m_current;
    return true;
}

qint64 RecordFile::nextBlock(const char *&block, qint64 &first)
{
    if (!loadBlock())
        return 0;
    first = m_blockFirst;
    block = m_block.constData();
    // The cursor moves past the whole block, so the next call loads the records after it.
    m_current += m_blockRecords;
    return m_blockRecords;
}

void RecordFile::writeAt(qint64 index, std::span<const QString> values)
{
    QByteArray buffer(m_recordSize, Qt::Uninitialized);
    field::storeRecord(m_layout, values, buffer.data());
    // The read-ahead block may hold this record's old bytes, so it is dropped.
    m_block.clear();
    m_blockRecords = 0;
    if (!m_file.seek(index * m_recordSize))
        fail("cannot position in archive");
    if (m_file.write(buffer) != m_recordSize)
        fail("cannot write archive");
    if (!m_file.flush())
        fail("cannot write archive");
    // The screen says "saved" only once the card is on the disk.
    if (!platformfile::sync(m_file.handle()))
        fail("cannot sync archive");
    m_current = index + 1;
}

void RecordFile::write(qint64 index, std::span<const QString> values)
{
    requireOpen();
    WriteLock lock(m_file);
    if (!lock.locked())
        fail("cannot lock archive");
    // The count is taken under the lock; index equal to the count appends a record.
    if (index < 0 || index > count())
        throw ArchiveError("record " + std::to_string(index) + " beyond the end of "
                           + m_file.fileName().toStdString());
    writeAt(index, values);
}

qint64 RecordFile::append(std::span<const QString> values)
{
    requireOpen();
    WriteLock lock(m_file);
    if (!lock.locked())
        fail("cannot lock archive");
    // The position comes from the size measured under the lock: a 300-byte file of 100-byte
    // records gets the new record at index 3.
    const qint64 before = platformfile::size(m_file.handle());
    if (before < 0)
        fail("cannot measure archive");
    try {
        writeAt(before / m_recordSize, values);
    } catch (const ArchiveError &) {
        // A refused card leaves no piece of itself behind: the file goes back to its old size
        // while the lock still keeps the other desks out.
        if (platformfile::size(m_file.handle()) != before)
            m_file.resize(before);
        throw;
    }
    // After writeAt, m_current is index + 1, the 1-based position: 4 in the example above.
    return m_current;
}
