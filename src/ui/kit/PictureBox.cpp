/*
 * Shows an image inside a QLabel. The image is kept at full size, and a pixmap for display is made
 * only when the picture or the label size changes. shownRect decides where the image is drawn.
 * render makes the pixmap from it at the screen's pixel density.
 */
#include "PictureBox.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>

PictureBox::PictureBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    render();
}

QRect PictureBox::shownRect() const
{
    // Only a picture larger than the box in some dimension is scaled down to fit, keeping its
    // proportions. For example, 800×400 in a 200×150 box becomes 200×100 at (0, 25), while a
    // 100×50 picture stays 100×50 at (50, 50).
    QSize s = m_picture.size();
    if (s.width() > width() || s.height() > height())
        s.scale(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void PictureBox::render()
{
    if (m_picture.isNull()) {
        clear();
        return;
    }
    const QRect r = shownRect();
    // The density is never below 1. Scaling to the drawn size times the density keeps the pixmap
    // sharp on high-density screens.
    const qreal dpr = qApp ? qMax<qreal>(1.0, qApp->devicePixelRatio()) : 1.0;
    // Scaled once here, so a camera photo of many megapixels is not scaled at every paint.
    QPixmap pixmap = QPixmap::fromImage(r.size() == m_picture.size() && dpr == 1.0
                                            ? m_picture
                                            : m_picture.scaled(r.size() * dpr, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    setPixmap(pixmap);
}

// A new label size changes shownRect, so the pixmap is made again.
void PictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    render();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // clicked is emitted only if the left button is released inside the box, so dragging out
    // before release cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
