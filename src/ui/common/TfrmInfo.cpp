/*
 * Builds the program's information dialog: a banner, a translucent rich-text card with the
 * program's name, version and purpose, an e-mail link with its icon, and a close button. Clicking
 * the link clears its pressed look and hands mailCommand's text to TMisc::Open. mailCommand is
 * static, so the same text can be built without a window. The background is painted as a
 * steel-blue to white gradient.
 */
#include "TfrmInfo.h"

#include "common/Maker.h"
#include "common/ShellOpen.h"
#include "kit/Widgets.h"

#include <QPushButton>

TfrmInfo::TfrmInfo(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Viaranda"));
    ui::makeFixedDialog(this, {473, 579});

    makeBanner(this, QStringLiteral("info"), QStringLiteral("Informazioni sul programma"), 473);

    auto *card = new QLabel(this);
    card->setGeometry(24, 88, 425, 300);
    card->setWordWrap(true);
    card->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    card->setTextFormat(Qt::RichText);
    card->setFont(QFont(QStringLiteral("Tahoma"), 11));
    // The alpha of 200 lets the painted gradient show faintly through the card.
    card->setStyleSheet(QStringLiteral("background: rgba(255,255,255,200); border: 1px solid #87CEEB;"
                                       " border-radius: 8px; padding: 14px; color: #1c3f63;"));
    card->setText(QStringLiteral(
        "<p style='font-size:22pt; font-weight:bold;'>Viaranda</p>"
        "<p>Versione 1.0</p>"
        "<p>Il software per i centri di soccorso stradale con carroattrezzi: schede degli "
        "interventi, messaggi WhatsApp ai conduttori, interventi in corso, anagrafica dei "
        "dipendenti.</p>"
        "<p>Per ricevere informazioni sul programma, per segnalare un problema o per "
        "proporre un miglioramento scrivete al nostro indirizzo di posta elettronica.</p>"));

    imgEmail = makePicture(this, QStringLiteral("imgEmail"), QStringLiteral("email"), {108, 428, 24, 24}, true);
    // The visible link text is the contact address itself.
    lnkWeb = new LinkLabel(maker::contactEmail(), this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    lnkWeb->setGeometry(140, 424, 300, 32);
    lnkWeb->attachIcon(imgEmail);
    connect(lnkWeb, &ClickableLabel::clicked, this, &TfrmInfo::lnkWebClick);

    btnChiudi = makeButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), {182, 524, 108, 32});
    btnChiudi->setDefault(true);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    ui::centreOn(this, nullptr);
}

QString TfrmInfo::mailCommand()
{
    // The result is one string in double quotes: mailto:, the contact address, a fixed subject
    // after ?subject= and a fixed opening sentence after &body=. The subject and body are joined
    // exactly as written, spaces included.
    return u'"' + QStringLiteral("mailto:") + maker::contactEmail() + QStringLiteral("?subject=")
        + QStringLiteral("Software Viaranda") + QStringLiteral("&body=")
        + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:")
        + u'"';
}

void TfrmInfo::lnkWebClick()
{
    lnkWeb->setPressedLook(false);
    TMisc::Open(mailCommand());
}

void TfrmInfo::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
