/*
 * Checks a partita IVA in the shared check window, whose field accepts only digits, at most 11 of
 * them.
 */
#include "TfrmPartitaIva.h"

#include "checks/PartitaIva.h"

#include "kit/MessageDialog.h"
#include "kit/TextField.h"
#include "common/TextUtil.h"

TfrmPartitaIva::TfrmPartitaIva(QWidget *owner, const QString &number)
    : CheckWindow(owner,
                  {"frmPartitaIva", QStringLiteral(" Controllo partita IVA"), {480, 254},
                   QStringLiteral("emblem"), QStringLiteral("Controllo partita IVA"),
                   QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
                   "txtPartitaIva"},
                  number)
{
    txtPartitaIva = m_field;
    txtPartitaIva->setTypingLimit(11);
    txtPartitaIva->setDigitsOnly(true);
}

bool TfrmPartitaIva::check()
{
    const QString number = text::upperAscii(txtPartitaIva->text());
    // A wrong length warns and keeps the window open for another try.
    if (number.size() != 11) {
        MessageDialog::warning(this, QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
        refocusField();
        return false;
    }
    // A wrong number closes the window with no office named; a valid one closes it after the
    // message partitaIvaValidMessage builds for the number.
    if (!PartitaIvaIsValid(number)) {
        MessageDialog::warning(this, QStringLiteral(
            "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
            "Non \u00E8 quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."));
        return true;
    }
    MessageDialog::information(this, partitaIvaValidMessage(number));
    return true;
}
