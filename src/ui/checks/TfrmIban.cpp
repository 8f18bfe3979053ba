/*
 * Checks an IBAN in the shared check window, whose field keeps to 27 characters, trimmed and
 * uppercased as they are typed.
 */
#include "TfrmIban.h"

#include "checks/Iban.h"

#include "kit/MessageDialog.h"
#include "kit/TextField.h"
#include "common/TextUtil.h"

TfrmIban::TfrmIban(QWidget *owner, const QString &iban)
    : CheckWindow(owner,
                  {"frmIban", QStringLiteral(" Controllo IBAN"), {608, 270},
                   QStringLiteral("bank"), QStringLiteral("Controllo IBAN"),
                   QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
                   "txtIban"},
                  iban)
{
    txtIban = m_field;
    txtIban->setTypingLimit(27);
    txtIban->setTrimWhileTyping(true);
    txtIban->setUpperWhileTyping(true);
}

bool TfrmIban::check()
{
    const QString iban = text::trimmed(txtIban->text());
    // Only 27 characters go on to the check. Any other length warns and keeps the window open with
    // the focus back in the field, while a valid or wrong verdict closes it.
    if (iban.size() != 27) {
        MessageDialog::warning(this, QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
        refocusField();
        return false;
    }
    if (IbanIsValid(iban))
        MessageDialog::information(this, QStringLiteral("L'IBAN digitato \u00E8 VALIDO."));
    else
        MessageDialog::warning(this, QStringLiteral("Attenzione: l'IBAN digitato \u00E8 ERRATO!"));
    return true;
}
