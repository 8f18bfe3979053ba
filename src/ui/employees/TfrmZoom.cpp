/*
 * Implements the base full-screen photo dialog and TfrmZoom. The constructor builds a 969x669
 * container holding a PictureBox whose click accepts the dialog. A show requested by the program
 * resizes both to photoAreaFor(screen) and maximises the window over the screen's available
 * geometry. resizeEvent keeps the container centred. TfrmZoom only sets the picture.
 */
#include "TfrmZoom.h"

#include "kit/PictureBox.h"
#include "kit/Widgets.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>

QSize photoAreaFor(const QSize &screen)
{
    // A 1920x1080 screen gives 1860x990; qMax keeps each side at least 1 on a very small screen.
    return {qMax(1, screen.width() - 60), qMax(1, screen.height() - 90)};
}

FullScreenPhotoWindow::FullScreenPhotoWindow(QWidget *owner, const QString &objectName, const QString &caption)
    : QDialog(owner)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(969, 669);
    imgFoto = new PictureBox(panContainer);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->resize(969, 669);
    imgFoto->setCursor(Qt::PointingHandCursor);
    connect(imgFoto, &PictureBox::clicked, this, &QDialog::accept);
}

void FullScreenPhotoWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // Falls back to the primary screen, and to an assumed 1024x768 when there is no screen at
        // all.
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize area = photoAreaFor(screen ? screen->size() : QSize(1024, 768));
        panContainer->resize(area);
        imgFoto->resize(area);
        setWindowState(windowState() | Qt::WindowMaximized);
        if (screen)
            setGeometry(screen->availableGeometry());
    }
    QDialog::showEvent(event);
}

void FullScreenPhotoWindow::resizeEvent(QResizeEvent *event)
{
    // Centres the container; a 1920x1040 window with an 1860x990 container puts it at (30, 25).
    panContainer->move((width() - panContainer->width()) / 2, (height() - panContainer->height()) / 2);
    QDialog::resizeEvent(event);
}

void FullScreenPhotoWindow::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}

void FullScreenPhotoWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the container closes the window.
    if (event->button() == Qt::LeftButton && panContainer->geometry().contains(event->position().toPoint()))
        accept();
    QDialog::mouseReleaseEvent(event);
}

TfrmZoom::TfrmZoom(QWidget *owner, const QImage &photo)
    : FullScreenPhotoWindow(owner, QStringLiteral("frmZoom"), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"))
{
    imgFoto->setPicture(photo);
}
