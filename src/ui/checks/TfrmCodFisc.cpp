/*
 * Checks a codice fiscale in the shared check window, whose field keeps to 16 characters, trimmed
 * and uppercased as they are typed.
 */
#include "TfrmCodFisc.h"

#include "checks/CodiceFiscale.h"

#include "kit/MessageDialog.h"
#include "kit/TextField.h"
#include "common/TextUtil.h"

TfrmCodFisc::TfrmCodFisc(QWidget *owner, const QString &code)
    : CheckWindow(owner,
                  {"frmCodFisc", QStringLiteral(" Controllo codice fiscale"), {478, 254},
                   QStringLiteral("taxcard"), QStringLiteral("Controllo codice fiscale"),
                   QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                   "txtCodFisc"},
                  code)
{
    txtCodFisc = m_field;
    txtCodFisc->setTypingLimit(16);
    txtCodFisc->setTrimWhileTyping(true);
    txtCodFisc->setUpperWhileTyping(true);
}

bool TfrmCodFisc::check()
{
    // Uppercased again so the check sees capital letters whatever the field holds. A wrong length
    // warns and keeps the window open; otherwise the verdict is shown and the window closes.
    const QString code = text::upperAscii(txtCodFisc->text());
    if (code.size() != 16) {
        MessageDialog::warning(this, QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        refocusField();
        return false;
    }
    if (CheckCodiceFiscale(code))
        MessageDialog::information(this, QStringLiteral("Il codice fiscale digitato \u00E8 VALIDO."));
    else
        MessageDialog::warning(this, QStringLiteral("Attenzione: il codice fiscale digitato \u00E8 ERRATO."));
    return true;
}
