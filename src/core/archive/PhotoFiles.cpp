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
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Scheda_Dipendente_") + text::trimmed(position)
        + QStringLiteral(".jpg");
}

bool subSalvaFoto(const QString &position, QImage &picture, const QImage &placeholder)
{
    const QString path = photoPath(position);
    bool ok = false;
    if (!picture.isNull()) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        ok = writer.write(picture) && fileio::saveToFile(path, jpeg);
    }
    if (!ok)
        picture = placeholder;
    return ok;
}

QImage loadPicture(const QString &path)
{
    // Camera photos up to 50 megapixels of 4 bytes, and no further.
    QImageReader::setAllocationLimit(200);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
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
