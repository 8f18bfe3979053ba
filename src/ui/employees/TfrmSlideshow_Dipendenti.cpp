/*
 * Runs the employee photo slideshow. The constructor makes a hidden position label and a 6000 ms
 * timer whose timeout calls cmdAvantiClick. showEvent puts the placeholder up and starts the
 * timer. Each tick keeps the current 1-based card position as text in lblPosizione, reads that
 * card and its photo from the store, and falls back to the placeholder when there is no photo. An
 * empty archive stops the timer, tells the operator and closes the window.
 */
#include "TfrmSlideshow_Dipendenti.h"

#include "common/TextUtil.h"
#include "kit/CardCommands.h"
#include "kit/MessageDialog.h"
#include "kit/PictureBox.h"
#include "kit/Widgets.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

TfrmSlideshow_Dipendenti::TfrmSlideshow_Dipendenti(QWidget *owner, Store &store)
    : FullScreenPhotoWindow(owner, QStringLiteral("frmSlideshow_Dipendenti"), QStringLiteral(" Slide show foto dipendenti")),
      m_store(store)
{
    lblPosizione = makeHiddenLabel(this, QStringLiteral("lblPosizione"));
    imgBianco = ui::artwork(QStringLiteral("waiting_placeholder"), {689, 529}).toImage();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(6000);
    connect(Timer, &QTimer::timeout, this, &TfrmSlideshow_Dipendenti::cmdAvantiClick);
}

void TfrmSlideshow_Dipendenti::showEvent(QShowEvent *event)
{
    // Only a show requested by the program resets the picture and starts the timer. A spontaneous
    // show from the window system, such as a restore, leaves both as they are.
    if (!event->spontaneous()) {
        imgFoto->setPicture(imgBianco);
        Timer->start();
    }
    FullScreenPhotoWindow::showEvent(event);
}

void TfrmSlideshow_Dipendenti::cmdAvantiClick()
{
    try {
        const qint64 count = m_store.count(ArchiveKind::Dipendenti);
        // A blank label counts as position 0, so the first tick reads card 1.
        if (text::isBlank(lblPosizione->text()))
            lblPosizione->setText(QStringLiteral("0"));
        const qint64 p = text::trimmed(lblPosizione->text()).toLongLong();
        if (count == 0) {
            lblPosizione->clear();
            Timer->stop();
            MessageDialog::information(this, cardtext::emptyArchive());
            reject();
            return;
        }
        // Positions run from 1. With count 3, labels 0, 1 and 2 read cards 1, 2 and 3, and label 3
        // resets to 0. That tick shows nothing new, so the last photo stays up one more interval
        // before card 1 returns.
        if (p < count) {
            m_store.readCard<TSchedaDipendente>(p + 1);
            lblPosizione->setText(QString::number(p + 1));
            QImage photo;
            // readPhoto fills photo and returns whether one was found; otherwise the waiting
            // placeholder is shown.
            imgFoto->setPicture(m_store.readPhoto(p + 1, photo) ? photo : imgBianco);
        } else {
            lblPosizione->setText(QStringLiteral("0"));
        }
    } catch (const ArchiveError &) {
        // The show goes on, but no new error piles up while this one is on screen.
        Timer->stop();
        MessageDialog::error(this, archiveErrorText());
        // Restarted only if the window is still visible, so a show closed while the error box was
        // up stays stopped.
        if (isVisible())
            Timer->start();
    }
}
