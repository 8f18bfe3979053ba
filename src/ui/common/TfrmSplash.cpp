/*
 * Builds the credits dialog: a logo picture, the maker's web address as a link over a translucent
 * plate, and a close button. The dialog is centred on its parent each time it is shown, not when
 * it is built. Clicking the link clears its pressed look and opens the full address.
 */
#include "TfrmSplash.h"

#include "common/Maker.h"
#include "common/ShellOpen.h"
#include "kit/Widgets.h"

#include <QPushButton>

TfrmSplash::TfrmSplash(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral(" Viaranda - ") + maker::creditLine());
    ui::makeFixedDialog(this, {661, 467});

    makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("credits"), {30, 20, 600, 300}, false);

    QString address = maker::webAddress();
    address.remove(QStringLiteral("https://"));
    auto *plate = new QWidget(this);
    plate->setGeometry(170, 338, 321, 48);
    plate->setStyleSheet(QStringLiteral("background: rgba(255,255,255,230); border-radius: 8px;"));
    imgWeb = makePicture(this, QStringLiteral("imgWeb"), QStringLiteral("web"), {200, 350, 24, 24}, true);
    lnkWeb = new LinkLabel(address, this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    lnkWeb->setGeometry(232, 346, 260, 32);
    lnkWeb->attachIcon(imgWeb);
    connect(lnkWeb, &ClickableLabel::clicked, this, &TfrmSplash::lnkWebClick);

    btnChiudi = makeButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), {276, 410, 108, 32});
    btnChiudi->setDefault(true);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmSplash::lnkWebClick()
{
    lnkWeb->setPressedLook(false);
    TMisc::Open(maker::webAddress());
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    // The parent's position is read at show time, so a parent moved since construction is still
    // centred on.
    ui::centreOn(this, parentWidget());
    QDialog::showEvent(event);
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, Qt::white, QColor(0x35, 0x25, 0x25));
}
