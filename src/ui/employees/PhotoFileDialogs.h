#pragma once

#include <QImage>
#include <QString>

class QWidget;

// The photo file dialogs of the employee screen and the webcam window.
namespace photofiles {

// Asks for a JPEG or Bitmap file and loads it; a null picture when the user cancels. A file
// that is not a picture gives the placeholder. Camera photos up to 50 megapixels load.
QImage askAndLoad(QWidget *parent, const QImage &placeholder, bool *cancelled);

// Asks where to save (proposing "Foto.jpg", ".jpg" added to a name without extension) and
// writes the picture at its own size. False when writing failed, after a warning; cancelled
// tells a cancel.
bool askAndSave(QWidget *parent, const QImage &picture, bool *cancelled);
QString photoExportFailedText();

} // namespace photofiles
