#pragma once

#include "kit/SearchWindow.h"
#include "store/Store.h"

class CardLoader;
class TextField;

// "Trova schede interventi in archivio": up to ten filters at once on the filter page, the
// cards found on the result page; a line brings its card into the intervention screen.
class TfrmTrovaInterventi : public SearchWindow
{
    Q_OBJECT
public:
    TfrmTrovaInterventi(QWidget *owner, CardLoader *screen, Store &store = currentStore());

    TextField *txtData, *txtOperatore, *txtUtente, *txtCelUte, *txtGuasto, *txtLuogo, *txtTipo,
        *txtTarga, *txtTecnico, *txtNote;

protected:
    void search(const Filters &filters, LineList &found) override;
    void handOver(qint64 position) override;

private:
    CardLoader *m_screen;
    Store &m_store;
};
