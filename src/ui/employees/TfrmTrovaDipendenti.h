#pragma once

#include "kit/SearchWindow.h"
#include "store/Store.h"

class BusyModel;
class CardLoader;
class DriverReceiver;
class QListView;
class TextField;

// " Trova schede dipendenti in archivio": employees found by up to ten filters, sorted by
// name. In mode "dipendenti" a line brings its card into the employee screen; in mode
// "interventi" it hands the employee's name and mobile to the intervention card as its driver.
class TfrmTrovaDipendenti : public SearchWindow
{
    Q_OBJECT
public:
    // employees: the employee screen (mode "dipendenti"); drivers: the intervention screen
    // (mode "interventi"). Either may be null.
    TfrmTrovaDipendenti(QWidget *owner, CardLoader *employees, DriverReceiver *drivers,
                        Store &store = currentStore());

    TextField *txtDipendente, *txtDataNasc, *txtCittadinanza, *txtLuogoNasc, *txtCodFisc,
        *txtDisponibilita, *txtQualifica, *txtReparto, *txtMansioni, *txtNote;
    // When a driver is picked: beside each employee, the pending cards that name them.
    QListView *lstImpegni = nullptr;

protected:
    void search(const Filters &filters, LineList &found) override;
    void handOver(qint64 position) override;

private:
    Store &m_store;
    CardLoader *m_employees;
    DriverReceiver *m_drivers;
    BusyModel *m_busy = nullptr;
};
