/*
 * Saves and loads a card's employee photo as a JPEG named after the card's position. Saving
 * encodes to memory first and then writes the file. Loading, from a file or from bytes, shares one
 * reader setup. subSalvaFoto and subApriFoto put the placeholder in the caller's picture whenever
 * they fail, so the caller always has an image to show.
 */
#include "PhotoFiles.h"

#include "common/ProgramFolder.h"
#include "common/SaveFile.h"
#include "common/TextUtil.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QBuffer>

QString photoPath(const QString &position)
{
    const QString folder = ProgramFolder::dataFile(QStringLiteral("Anagrafica"));
    // Each path lookup makes sure the folder exists, for saving and loading alike.
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Scheda_Dipendente_") + text::trimmed(position)
        + QStringLiteral(".jpg");
}

bool subSalvaFoto(const QString &position, QImage &picture, const QImage &placeholder)
{
    const QString path = photoPath(position);
    bool ok = false;
    if (!picture.isNull()) {
        const QByteArray jpeg = jpegOf(picture);
        // Encoding happens before any write, so a failed encode leaves any earlier photo file in
        // place.
        ok = !jpeg.isEmpty() && fileio::saveToFile(path, jpeg);
    }
    if (!ok)
        picture = placeholder;
    return ok;
}

QByteArray jpegOf(const QImage &picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    return writer.write(picture) ? jpeg : QByteArray();
}

namespace {
QImage readPicture(QImageReader &reader)
{
    // Camera photos up to 50 megapixels of 4 bytes, and no further.
    QImageReader::setAllocationLimit(200);
    // The format is taken from the bytes, so a Bitmap stored under a .jpg name still loads.
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the image, so camera photos show upright.
    reader.setAutoTransform(true);
    return reader.read();
}
} // namespace

QImage loadPicture(const QString &path)
{
    QImageReader reader(path);
    return readPicture(reader);
}

QImage pictureFromBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readPicture(reader);
}

bool subApriFoto(const QString &position, QImage &picture, const QImage &placeholder)
{
    QImage loaded = loadPicture(photoPath(position));
    if (loaded.isNull()) {
        picture = placeholder;
        return false;
    }
    picture = std::move(loaded);
    return true;
}
