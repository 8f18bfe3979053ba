// Whole-file writes on a real full filesystem: a 64 KiB tmpfs mounted in a private mount
// namespace of a child process. Each case keeps a good previous file, fills the disk, tries
// the write and checks that the write failed and the previous file is untouched.
#include "TestSupport.h"

#include "access/AccessFile.h"
#include "access/Crypt.h"
#include "archive/Archives.h"
#include "archive/OperatorSettings.h"
#include "interventions/ExportTable.h"
#include "archive/PhotoFiles.h"
#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "common/SaveFile.h"
#include "desk/DailyBackup.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtTest>

#include <functional>
#include <optional>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using Body = std::function<QString(const QString &dir)>;

#ifdef Q_OS_LINUX
// Makes one write call and returns true only if the file opened and the whole text was written.
bool writeText(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// Enters a mount namespace of its own (with a user namespace when not privileged) and mounts
// a 64 KiB tmpfs on dir. Returns why it could not.
QString mountSmallDisk(const QString &dir)
{
    // The ids are read before unshare, because in a new user namespace they read as unmapped until
    // uid_map and gid_map are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // A mount namespace alone needs mount privilege. Without it, a new user namespace created
    // together with the mount namespace gives that privilege inside the namespace.
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("no private mount namespace: %1").arg(qt_error_string(errno));
        // The kernel refuses gid_map from an unprivileged process unless setgroups is denied
        // first. Each map sends the caller's own id to itself, with a range of 1.
        writeText("/proc/self/setgroups", "deny");
        writeText("/proc/self/uid_map", QByteArray::number(uid) + " " + QByteArray::number(uid) + " 1");
        writeText("/proc/self/gid_map", QByteArray::number(gid) + " " + QByteArray::number(gid) + " 1");
    }
    // Mounts are made private recursively so that the tmpfs below is not propagated to the
    // parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("cannot make mounts private: %1").arg(qt_error_string(errno));
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=64k") != 0)
        return QStringLiteral("cannot mount a tmpfs: %1").arg(qt_error_string(errno));
    // An empty string means the tmpfs is mounted.
    return {};
}

// Runs body in a child whose dir is a small tmpfs. Empty optional: mounting is not allowed.
std::optional<QString> runOnSmallDisk(const QString &dir, const Body &body)
{
    // The pipe carries the child's result text back to the parent.
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("no pipe");
    // The mount happens only in the child's namespace, so the parent's temporary folder stays an
    // ordinary directory.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        QString result;
        const QString why = mountSmallDisk(dir);
        // The "SKIP " prefix tells a mounting failure apart from a body result. An empty body
        // result means the case passed.
        result = why.isEmpty() ? body(dir) : QStringLiteral("SKIP ") + why;
        const QByteArray bytes = result.toUtf8();
        // _exit ends the child without running the exit handlers and destructors of the state
        // copied from the parent.
        [[maybe_unused]] auto n = ::write(fds[1], bytes.constData(), size_t(bytes.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buffer[512];
    ssize_t n;
    // read returns 0 only when every write end is closed. That is why the parent closed its own
    // write end before reading, so the loop ends when the child exits.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A crash or a non-zero exit becomes a failure text, not a skip.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child process died");
    const QString result = QString::fromUtf8(out);
    if (result.startsWith(QStringLiteral("SKIP ")))
        return std::nullopt;
    return result;
}
#else
// Off Linux every case is skipped.
std::optional<QString> runOnSmallDisk(const QString &, const Body &) { return std::nullopt; }
#endif

// Takes every free block of the filesystem holding dir.
void fillDisk(const QString &dir)
{
    // Unbuffered makes each write reach the file at once, so a short write shows at that call.
    QFile filler(dir + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    // First whole 4096-byte blocks until one no longer fits, then single bytes to take the space
    // left over, which is smaller than a block.
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'x');
    while (filler.write(byte) == 1) {
    }
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as a marker, so a deleted previous file shows up as a
    // change.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Returns an empty string when the file is unchanged, which run() takes as a pass. Otherwise the
// text gives both sizes.
QString expectUnchanged(const QString &path, const QByteArray &before)
{
    const QByteArray after = bytesOf(path);
    if (after != before)
        return QStringLiteral("%1 changed: %2 bytes before, %3 after")
            .arg(path).arg(before.size()).arg(after.size());
    return {};
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wholeFileWriteFailsAndKeepsPreviousFile_data();
    void wholeFileWriteFailsAndKeepsPreviousFile();
    void operatorNameKeepsSettingsFile();
    void passwordChangeKeepsOldPassword();
    void smallPhotoKeepsPreviousPhoto();
    void failedExportKeepsPreviousExport();
    void refusedAppendLeavesArchiveAsItWas();
    void dailyBackupFailsWholeAndLeavesNoHalfCopy();

private:
    void run(const Body &body);
    QTemporaryDir m_mountPoint;
};

void TestFullDisk::initTestCase()
{
    // The same folder is the mount point for every case, and each child mounts a fresh tmpfs on
    // it, so the cases do not see each other's files.
    QVERIFY(m_mountPoint.isValid());
    // Load the JPEG writer before any fork, so the children need no plugin lookup.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(QImageWriter(&buffer, "jpg").write(QImage(4, 4, QImage::Format_RGB32)));
}

void TestFullDisk::run(const Body &body)
{
    // An empty optional means mounting is not possible here. A text, empty or not, is the child's
    // verdict.
    const std::optional<QString> failure = runOnSmallDisk(m_mountPoint.path(), body);
    if (!failure)
        QSKIP("a private tmpfs cannot be mounted here (needs unshare and mount)");
    QVERIFY2(failure->isEmpty(), qPrintable(*failure));
}

// One byte and 200 bytes fit a write buffer, so the failure may only appear when the data is
// flushed or closed. 200000 bytes is larger than the whole 64 KiB disk.
void TestFullDisk::wholeFileWriteFailsAndKeepsPreviousFile_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("one byte") << 1;
    QTest::newRow("small, fits the write buffer") << 200;
    QTest::newRow("larger than the free space") << 200000;
}

void TestFullDisk::wholeFileWriteFailsAndKeepsPreviousFile()
{
    QFETCH(int, size);
    run([size](const QString &dir) -> QString {
        const QString path = dir + QStringLiteral("/target.txt");
        const QByteArray good = "the previous content\r\n";
        if (!fileio::saveToFile(path, good))
            return QStringLiteral("the first write failed on an empty disk");
        fillDisk(dir);
        QString error;
        // The write must both fail and fill in a reason.
        if (fileio::saveToFile(path, QByteArray(size, 'n'), &error))
            return QStringLiteral("a write on a full disk reported success");
        if (error.isEmpty())
            return QStringLiteral("no reason given for the failure");
        return expectUnchanged(path, good);
    });
}

// setForTesting moves the program folder onto the small disk, where OperatorSettings::path() then
// points. The [Altro] section must survive along with the old operator.
void TestFullDisk::operatorNameKeepsSettingsFile()
{
    run([](const QString &dir) -> QString {
        ProgramFolder::setForTesting(dir);
        const QByteArray good = "[Altro]\r\nChiave=1\r\n[Segnalazioni]\r\nOperatore=Anna\r\n";
        if (!fileio::saveToFile(OperatorSettings::path(), good))
            return QStringLiteral("cannot prepare Segnalazioni.ini");
        fillDisk(dir);
        if (OperatorSettings::writeOperator(QStringLiteral("Bartolomeo")))
            return QStringLiteral("writing the operator on a full disk reported success");
        if (OperatorSettings::readOperator() != QStringLiteral("Anna"))
            return QStringLiteral("the remembered operator changed");
        return expectUnchanged(OperatorSettings::path(), good);
    });
}

void TestFullDisk::passwordChangeKeepsOldPassword()
{
    run([](const QString &dir) -> QString {
        ProgramFolder::setForTesting(dir);
        const QString file = dir + QStringLiteral("/unins000.dll");
        // The access file holds the scrambled password under [Accesso] Valore.
        const QByteArray good = "[Accesso]\r\nValore=" + ScrambleText(QStringLiteral("VECCHIA")).toLatin1() + "\r\n";
        if (!fileio::saveToFile(file, good))
            return QStringLiteral("cannot prepare the access file");
        fillDisk(dir);
        if (AccessFile::store(QStringLiteral("nuovapassword")))
            return QStringLiteral("changing the password on a full disk reported success");
        // The stored password is VECCHIA, and the check with lowercase "vecchia" must still return
        // Match after the failed change.
        if (AccessFile::check(QStringLiteral("vecchia")) != AccessFile::Result::Match)
            return QStringLiteral("the old password no longer opens the program");
        return expectUnchanged(file, good);
    });
}

void TestFullDisk::smallPhotoKeepsPreviousPhoto()
{
    run([](const QString &dir) -> QString {
        ProgramFolder::setForTesting(dir);
        QImage first(64, 48, QImage::Format_RGB32);
        first.fill(Qt::red);
        const QImage placeholder(8, 8, QImage::Format_RGB32);
        if (!subSalvaFoto(QStringLiteral("3"), first, placeholder))
            return QStringLiteral("cannot prepare the first photo");
        // The expected bytes are read after the first save, so they are exactly what subSalvaFoto
        // wrote.
        const QByteArray good = bytesOf(photoPath(QStringLiteral("3")));
        fillDisk(dir);
        QImage second(64, 48, QImage::Format_RGB32);
        second.fill(Qt::blue);
        if (subSalvaFoto(QStringLiteral("3"), second, placeholder))
            return QStringLiteral("saving a photo on a full disk reported success");
        return expectUnchanged(photoPath(QStringLiteral("3")), good);
    });
}

void TestFullDisk::failedExportKeepsPreviousExport()
{
    run([](const QString &dir) -> QString {
        ProgramFolder::setForTesting(dir);
        {
            InterventiArchive archive(interventiArchivePath());
            archive.open();
            TSchedaIntervento card;
            card[TSchedaIntervento::Note] = QString(200, u'n');
            for (int i = 0; i < 8; ++i)
                archive.append(card);
        }
        // The table is filled from the archive before the disk is full, so only writing the export
        // can fail.
        ExportTable table;
        fillExportTable(interventiArchivePath(), table);
        const QString path = dir + QStringLiteral("/Riepilogo_Interventi.xls");
        const QByteArray previous = "<html>the export of yesterday</html>";
        if (!fileio::saveToFile(path, previous))
            return QStringLiteral("cannot prepare the previous export");
        fillDisk(dir);
        // The export is written through the device that saveToFile hands to the callback, and a
        // failure there must leave the previous export.
        if (fileio::saveToFile(path, [&](QIODevice &out) { return writeExport(out, table, {}); }))
            return QStringLiteral("an export on a full disk reported success");
        return expectUnchanged(path, previous);
    });
}

void TestFullDisk::refusedAppendLeavesArchiveAsItWas()
{
    run([](const QString &dir) -> QString {
        ProgramFolder::setForTesting(dir);
        TSchedaIntervento card;
        card[TSchedaIntervento::Utente] = QStringLiteral("Rossi Mario");
        {
            InterventiArchive archive(interventiArchivePath());
            archive.open();
            // Two cards leave part of the last page free: the refused card starts to fit.
            archive.append(card);
            archive.append(card);
            archive.close();
        }
        // The bytes are taken after close, so they are the archive as stored on disk.
        const QByteArray good = bytesOf(interventiArchivePath());
        fillDisk(dir);
        card[TSchedaIntervento::Utente] = QStringLiteral("Bianchi Luca");
        try {
            InterventiArchive archive(interventiArchivePath());
            archive.open();
            archive.append(card);
            archive.close();
            // Reaching this line means no ArchiveError was thrown, which counts as a reported
            // success.
            return QStringLiteral("an append on a full disk reported success");
        } catch (const ArchiveError &) {
        }
        // After the thrown error, the archive must match its earlier bytes, with no partial card
        // left at its end.
        return expectUnchanged(interventiArchivePath(), good);
    });
}


void TestFullDisk::dailyBackupFailsWholeAndLeavesNoHalfCopy()
{
    run([](const QString &dir) -> QString {
        // 14 cards take 38 KiB of the 64: their copy cannot fit beside them.
        const QString archive = dir + QStringLiteral("/Archivio_Interventi.pro");
        // The archive holds only placeholder bytes, and only its size and content are checked
        // after the copy.
        const QByteArray cards(14 * TSchedaIntervento::RecordSize, 'c');
        if (!fileio::saveToFile(archive, cards))
            return QStringLiteral("the archive could not be written on an empty disk");
        const QDate day(2026, 12, 13);
        // makeCopy must fail with a reason, and no dated folder may be left behind.
        const backup::Outcome outcome = backup::makeCopy(dir, day);
        if (outcome.ok)
            return QStringLiteral("a copy on a full disk reported success");
        if (outcome.error.isEmpty())
            return QStringLiteral("no reason given for the failure");
        // needed() being true means no copy for that day is taken as done.
        if (!backup::needed(dir, day))
            return QStringLiteral("a dated folder was left by a failed copy");
        const QStringList left = QDir(dir + QStringLiteral("/Backup")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        if (!left.isEmpty())
            return QStringLiteral("a half copy was left: ") + left.join(u' ');
        return expectUnchanged(archive, cards);
    });
}

// Only files and images are used here, so no widget application is created.
QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
