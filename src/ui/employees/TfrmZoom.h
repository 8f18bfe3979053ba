#pragma once

#include <QDialog>

class PictureBox;

// A photo shown large: maximised, the picture in the screen less 60 across and 90 down, by the
// fit rule; a click on the picture or around it closes the window.
class FullScreenPhotoWindow : public QDialog
{
    Q_OBJECT
public:
    QWidget *panContainer;
    PictureBox *imgFoto;

protected:
    FullScreenPhotoWindow(QWidget *owner, const QString &objectName, const QString &caption);
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The photo at its real size (or scaled down to the screen); a click closes it.
class TfrmZoom : public FullScreenPhotoWindow
{
    Q_OBJECT
public:
    TfrmZoom(QWidget *owner, const QImage &photo);
};

// The area of the zoom and slideshow pictures: the screen less 60 across and 90 down.
QSize photoAreaFor(const QSize &screen);
