#pragma once

#include <QDialog>

class CardLoader;
class DriverReceiver;
class ListPage;
class QLabel;
class QPushButton;
class TextField;

// " Trova schede dipendenti in archivio": employees found by up to ten filters, sorted by
// name. In mode "dipendenti" a line brings its card into the employee screen; in mode
// "interventi" it hands the employee's name and mobile to the intervention card as its driver.
class TfrmTrovaDipendenti : public QDialog
{
    Q_OBJECT
public:
    // employees: the employee screen (mode "dipendenti"); drivers: the intervention screen
    // (mode "interventi"). Either may be null.
    TfrmTrovaDipendenti(QWidget *owner, CardLoader *employees, DriverReceiver *drivers);

    void btnCercaClick();

    QWidget *panAvvio;
    ListPage *panContainer;
    TextField *txtDipendente, *txtDataNasc, *txtCittadinanza, *txtLuogoNasc, *txtCodFisc,
        *txtDisponibilita, *txtQualifica, *txtReparto, *txtMansioni, *txtNote;
    QLabel *lblAttendere, *lblConta, *lblMemory;
    QPushButton *btnAnnulla, *btnCerca;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void handOver(qint64 position);

    CardLoader *m_employees;
    DriverReceiver *m_drivers;
};
