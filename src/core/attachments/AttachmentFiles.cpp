/*
 * Confines attachment copies to the data folder's attachments folder and copies files into it. A
 * slot name passes through bareName, which keeps only the last component, before pathOf joins it
 * to folder(). storableName turns a chosen file's bare name into one that fits a card slot and
 * encodes in Windows-1252. copyFile streams the source through fileio::saveToFile in chunks and
 * reports progress, cancellation or failure.
 */
#include "AttachmentFiles.h"

#include "common/Cp1252.h"
#include "common/ProgramFolder.h"
#include "common/SaveFile.h"
#include "common/TextUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace attachments {

QString folder()
{
    return ProgramFolder::dataFile(QStringLiteral("Documenti_Allegati"));
}

QString bareName(const QString &name)
{
    QString bare = text::trimmed(name);
    // Both separators count, so a name holding either Windows or Unix separators is reduced alike.
    const qsizetype cut = std::max(bare.lastIndexOf(u'/'), bare.lastIndexOf(u'\\'));
    if (cut >= 0)
        bare = bare.mid(cut + 1);
    // A drive prefix left without a separator, as in "C:doc.pdf", is dropped to "doc.pdf".
    if (bare.size() >= 2 && bare[1] == u':' && bare[0].isLetter())
        bare = bare.mid(2);
    bare = text::trimmed(bare);
    // Returning empty for "." and ".." keeps pathOf from naming the folder itself or its parent.
    if (bare == u"." || bare == u"..")
        return {};
    return bare;
}

QString storableName(const QString &bare, int capacity)
{
    QString name;
    // Iterating code points makes a character outside the BMP one "_", not two.
    for (char32_t c : bare.toUcs4()) {
        if (cp1252::fromUnicode(c) < 0 || c < 32)
            name += u'_';
        else
            name += QChar(char16_t(c));
    }
    name = text::trimmed(name);
    if (name.size() <= capacity)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot (dot == 0) counts as no extension. For example, with capacity 250 and a
    // 300-character "….pdf", extension is 4, so 246 stem characters plus ".pdf" make 250.
    const qsizetype extension = dot > 0 ? name.size() - dot : 0;
    // An extension longer than half the slot is not preserved; the name is simply cut.
    if (extension == 0 || extension > capacity / 2)
        return text::trimmed(name.left(capacity));
    return text::trimmed(name.left(capacity - extension)) + name.mid(dot);
}

QString pathOf(const QString &slotName)
{
    const QString bare = bareName(slotName);
    return bare.isEmpty() ? QString() : folder() + u'/' + bare;
}

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so a missing file never matches
    // anything.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

Copy copyFile(const QString &source, const QString &target,
              const std::function<bool(qint64, qint64)> &progress)
{
    // Copying a file onto itself would truncate the source through the target, so it is reported
    // done untouched.
    if (sameFile(source, target))
        return Copy::Done;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Copy::Failed;
    const qint64 total = in.size();
    bool cancelled = false;
    const bool ok = fileio::saveToFile(target, [&](QIODevice &out) {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        qint64 done = 0;
        for (;;) {
            const qint64 got = in.read(chunk.data(), chunk.size());
            if (got < 0)
                return false;
            // A zero read with bytes still expected and no end of file is a failure.
            if (got == 0)
                return in.atEnd() || done == total;
            if (out.write(chunk.constData(), got) != got)
                return false;
            done += got;
            // The cancelled flag separates a user cancel from a write or read failure, since both
            // make the writer return false.
            if (progress && !progress(done, total)) {
                cancelled = true;
                return false;
            }
        }
    });
    if (cancelled)
        return Copy::Cancelled;
    return ok ? Copy::Done : Copy::Failed;
}

} // namespace attachments
