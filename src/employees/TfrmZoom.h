#pragma once

#include <QDialog>

class PictureBox;

// The photo at its real size (or scaled down to the screen), maximised; a click closes it.
class TfrmZoom : public QDialog
{
    Q_OBJECT
public:
    TfrmZoom(QWidget *owner, const QImage &photo);

    QWidget *panContainer;
    PictureBox *imgFoto;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The area of the zoom and slideshow pictures: the screen less 60 across and 90 down.
QSize photoAreaFor(const QSize &screen);
