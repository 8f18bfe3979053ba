/*
 * Shows employee photos one after another in a full-screen window. A six-second timer calls
 * cmdAvantiClick, which opens the employee archive and moves the hidden lblPosizione from the card
 * last shown to the next one, then loads that card's photo by its position. After the last card
 * the position goes back to 0, so the following tick starts again from card 1. An empty archive
 * stops the timer, tells the user and closes the window.
 */
#include "TfrmSlideshow_Dipendenti.h"

#include "archive/Archives.h"
#include "archive/PhotoFiles.h"
#include "common/TextUtil.h"
#include "kit/CardCommands.h"
#include "kit/MessageDialog.h"
#include "kit/PictureBox.h"
#include "kit/Widgets.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

TfrmSlideshow_Dipendenti::TfrmSlideshow_Dipendenti(QWidget *owner)
    : FullScreenPhotoWindow(owner, QStringLiteral("frmSlideshow_Dipendenti"), QStringLiteral(" Slide show foto dipendenti"))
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
    // Only a show made by the program resets the picture and starts the timer; a spontaneous show
    // from the window system leaves the show where it was.
    if (!event->spontaneous()) {
        imgFoto->setPicture(imgBianco);
        Timer->start();
    }
    FullScreenPhotoWindow::showEvent(event);
}

void TfrmSlideshow_Dipendenti::cmdAvantiClick()
{
    try {
        DipendentiArchive archive(dipendentiArchivePath());
        archive.open();
        const qint64 count = archive.count();
        if (text::isBlank(lblPosizione->text()))
            lblPosizione->setText(QStringLiteral("0"));
        const qint64 p = text::trimmed(lblPosizione->text()).toLongLong();
        if (count == 0) {
            lblPosizione->clear();
            archive.close();
            Timer->stop();
            MessageDialog::information(this, cardtext::emptyArchive());
            reject();
            return;
        }
        // p is the card last shown, 0 at the start. For example, with 3 cards, p=3 resets to 0 and
        // this tick shows no new photo.
        if (p < count) {
            archive.readCard(p + 1);
            lblPosizione->setText(QString::number(p + 1));
            archive.close();
            QImage photo;
            subApriFoto(lblPosizione->text(), photo, imgBianco);
            imgFoto->setPicture(photo);
        } else {
            lblPosizione->setText(QStringLiteral("0"));
            archive.close();
        }
    } catch (const ArchiveError &) {
        // The show goes on, but no new error piles up while this one is on screen.
        Timer->stop();
        MessageDialog::error(this, archiveErrorText());
        if (isVisible())
            Timer->start();
    }
}
