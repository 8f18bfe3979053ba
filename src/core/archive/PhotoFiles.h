#pragma once

#include <QImage>
#include <QString>

// Employee photos: Anagrafica/Scheda_Dipendente_<position>.jpg in the data folder, bound to
// the card by its position. Failures are never reported: the placeholder takes the photo's place.

// Path of the photo of a card position (trimmed, not checked to be a number). Creates the
// folder Anagrafica when it is missing.
QString photoPath(const QString &position);

// Writes the picture as JPEG at its own pixel size and the encoder's default quality.
// On failure the picture becomes the placeholder; returns whether the file was written.
bool subSalvaFoto(const QString &position, QImage &picture, const QImage &placeholder);

// The picture as a JPEG at its own pixel size and the encoder's default quality; empty on failure.
QByteArray jpegOf(const QImage &picture);
// A JPEG or Bitmap held in memory as a picture (null when it is none), with the same limits.
QImage pictureFromBytes(const QByteArray &bytes);

// A JPEG or Bitmap file as a picture (null when it is none); camera photos up to 50
// megapixels load.
QImage loadPicture(const QString &path);

// Loads the position's photo into picture, or the placeholder when it cannot be read.
bool subApriFoto(const QString &position, QImage &picture, const QImage &placeholder);
