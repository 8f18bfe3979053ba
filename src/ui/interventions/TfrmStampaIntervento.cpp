/*
 * Asks for confirmation before printing one intervention card from a copy taken at construction.
 * Stampa fills the text objects of the card report template from the card's trimmed fields. It
 * adds a footer with the print date and time, sends the prepared report to the printer and accepts
 * the dialog. Annulla rejects it with nothing printed.
 */
#include "TfrmStampaIntervento.h"

#include "common/Clock.h"
#include "common/TextUtil.h"
#include "kit/Widgets.h"
#include "kit/Printing.h"
#include "reports/TemplateSchedaIntervento.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// The card is held by value, so later edits on the screen do not change what this dialog prints.
TfrmStampaIntervento::TfrmStampaIntervento(QWidget *owner, const TSchedaIntervento &card)
    : QDialog(owner), m_card(card)
{
    setObjectName(QStringLiteral("frmStampaIntervento"));
    setWindowTitle(QStringLiteral(" Stampa scheda"));
    ui::makeFixedDialog(this, {364, 287});

    // A white rounded sheet behind the two texts, the pictures and the separator.
    auto *sheet = new QFrame(this);
    sheet->setGeometry(18, 18, 326, 215);
    sheet->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 6px; }"));

    icoInf01 = new QLabel(QStringLiteral(
        "<span style='font-size:14pt; font-weight:bold; color:#1c3f63;'>Stampa scheda</span><br>"
        "Questa operazione stampa su carta la scheda corrente con i dati immessi dall'utente."), this);
    icoInf01->setObjectName(QStringLiteral("icoInf01"));
    icoInf01->setGeometry(28, 28, 240, 83);
    icoInf01->setWordWrap(true);
    icoInf01->setFont(QFont(QStringLiteral("Verdana"), 9));
    imgLogo01 = makePicture(this, QStringLiteral("imgLogo01"), QStringLiteral("printer"), {280, 31, 51, 81}, false);
    auto *shpSepara = new QFrame(this);
    shpSepara->setObjectName(QStringLiteral("shpSepara"));
    shpSepara->setGeometry(26, 120, 311, 4);
    shpSepara->setStyleSheet(QStringLiteral("background: #427AA8;"));
    imgSezione04 = makePicture(this, QStringLiteral("imgSezione04"), QStringLiteral("sheet"), {30, 140, 82, 72}, false);
    icoInf02 = new QLabel(QStringLiteral("Premere il pulsante Stampa per avviare la stampa oppure Annulla per rinunciare."), this);
    icoInf02->setObjectName(QStringLiteral("icoInf02"));
    icoInf02->setGeometry(122, 140, 206, 71);
    icoInf02->setWordWrap(true);
    icoInf02->setFont(QFont(QStringLiteral("Verdana"), 9));

    btnAnnulla = makeButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), {18, 243, 137, 28});
    btnStampa = makeButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), {208, 243, 137, 28});
    // Both buttons share the same font and the pointing-hand cursor.
    for (QPushButton *b : {btnAnnulla, btnStampa}) {
        b->setFont(QFont(QStringLiteral("Verdana"), 9));
        b->setCursor(Qt::PointingHandCursor);
    }
    // As the default button, Stampa is what Enter presses.
    btnStampa->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaIntervento::btnStampaClick);
    ui::centreOn(this, owner);
}

void TfrmStampaIntervento::btnStampaClick()
{
    using F = TSchedaIntervento;
    // Every field is trimmed before it reaches the report.
    const auto t = [this](F::Field f) { return text::trimmed(m_card[f]); };
    report::Template doc = report::schedaInterventoTemplate();
    doc.setOrientation(QPageLayout::Portrait);
    // Prints Yes only when the trimmed field equals yesNo::Yes exactly; any other value, blank
    // included, prints No.
    doc.setText(QStringLiteral("txtTerminato"), t(F::Terminato) == yesNo::Yes ? yesNo::Yes : yesNo::No);
    doc.setText(QStringLiteral("txtData"), t(F::Data));
    // Hours and minutes are joined with a colon. For example, "09" and "05" give "09:05"; with
    // both blank, only ":" is printed.
    doc.setText(QStringLiteral("txtOra"), t(F::Ore) + u':' + t(F::Minuti));
    // Pairs of report object name and card field; the object names are Latin-1 literals turned
    // into QString.
    for (const auto &[object, field] : {std::pair{"txtOperatore", F::Operatore}, {"txtUtente", F::Utente},
                                        {"txtCelUte", F::CelUte}, {"txtGuasto", F::Guasto},
                                        {"txtLuogo", F::Luogo}, {"txtTecnico", F::Tecnico},
                                        {"txtCelTec", F::CelTec}, {"txtNote", F::Note}})
        doc.setText(QString::fromLatin1(object), t(field));
    // The plate has no row of its own: it follows the vehicle.
    doc.setText(QStringLiteral("txtTipo"), t(F::Tipo) + QStringLiteral("   Targa: ") + t(F::Targa));
    // One clock reading serves both the footer text and report::prepare, so the footer and the
    // prepared report share one instant.
    const QDateTime now = Clock::now();
    doc.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data ") + text::dateText(now.date())
                                                + QStringLiteral(" alle ore ") + text::timeText(now.time(), true));
    Printing::print(this, report::prepare(doc, now));
    // The dialog is accepted once Printing::print returns.
    accept();
}

void TfrmStampaIntervento::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
