/*
 * Wraps the employee photo dialogs: choosing and loading a JPEG or Bitmap file, and saving the
 * current picture. Loading reports a cancel through the flag and returns the placeholder for a
 * file that gives no picture. Saving encodes the picture into memory first and then writes the
 * bytes with fileio::saveToFile, warning the user if any step fails.
 */
#include "PhotoFileDialogs.h"

#include "archive/PhotoFiles.h"
#include "common/SaveFile.h"
#include "kit/FileDialog.h"
#include "kit/MessageDialog.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace photofiles {

QImage askAndLoad(QWidget *parent, const QImage &placeholder, bool *cancelled)
{
    const QString path = FileDialog::openFile(
        parent, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    *cancelled = path.isEmpty();
    if (*cancelled)
        return {};
    const QImage picture = loadPicture(path);
    // A file that loadPicture cannot turn into a picture gives the placeholder, so the screen
    // never shows an empty photo.
    return picture.isNull() ? placeholder : picture;
}

bool askAndSave(QWidget *parent, const QImage &picture, bool *cancelled)
{
    QString path = FileDialog::saveFile(
        parent, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"));
    *cancelled = path.isEmpty();
    if (*cancelled)
        return false;
    // The typed suffix wins: "Foto" becomes "Foto.jpg", while "Foto.bmp" keeps its suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".jpg");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image format comes from the suffix, so "Foto.bmp" is encoded as a BMP, not as a JPEG.
    QImageWriter writer(&buffer, QFileInfo(path).suffix().toLatin1());
    // A null picture, an encoding failure and a write failure all end in the same warning. The
    // file is only written once encoding has succeeded.
    if (!picture.isNull() && writer.write(picture) && fileio::saveToFile(path, bytes))
        return true;
    // The picture on screen stays: it may be the only copy of the card's photo.
    MessageDialog::warning(parent, photoExportFailedText());
    return false;
}

QString photoExportFailedText()
{
    return QStringLiteral("Attenzione: non \u00E8 stato possibile salvare la foto su disco.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella scelta.");
}

} // namespace photofiles
