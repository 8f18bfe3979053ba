#include "TfrmSlideshow_Dipendenti.h"

#include "TfrmZoom.h"

#include "archive/Archives.h"
#include "archive/PhotoFiles.h"
#include "common/TextUtil.h"
#include "kit/CardCommands.h"
#include "kit/MessageDialog.h"
#include "kit/PictureBox.h"
#include "kit/Widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

TfrmSlideshow_Dipendenti::TfrmSlideshow_Dipendenti(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSlideshow_Dipendenti"));
    setWindowTitle(QStringLiteral(" Slide show foto dipendenti"));
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(969, 669);
    imgFoto = new PictureBox(panContainer);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->resize(969, 669);
    imgFoto->setCursor(Qt::PointingHandCursor);
    connect(imgFoto, &PictureBox::clicked, this, &QDialog::accept);
    lblPosizione = makeHiddenLabel(this, QStringLiteral("lblPosizione"));
    imgBianco = ui::artwork(QStringLiteral("waiting_placeholder"), {689, 529}).toImage();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(6000);
    connect(Timer, &QTimer::timeout, this, &TfrmSlideshow_Dipendenti::cmdAvantiClick);
}

void TfrmSlideshow_Dipendenti::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize area = photoAreaFor(screen ? screen->size() : QSize(1024, 768));
        panContainer->resize(area);
        imgFoto->resize(area);
        imgFoto->setPicture(imgBianco);
        setWindowState(windowState() | Qt::WindowMaximized);
        if (screen)
            setGeometry(screen->availableGeometry());
        Timer->start();
    }
    QDialog::showEvent(event);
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

void TfrmSlideshow_Dipendenti::resizeEvent(QResizeEvent *event)
{
    panContainer->move((width() - panContainer->width()) / 2, (height() - panContainer->height()) / 2);
    QDialog::resizeEvent(event);
}

void TfrmSlideshow_Dipendenti::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}

void TfrmSlideshow_Dipendenti::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && panContainer->geometry().contains(event->position().toPoint()))
        accept();
    QDialog::mouseReleaseEvent(event);
}
