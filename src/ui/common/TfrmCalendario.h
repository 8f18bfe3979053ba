#pragma once

#include "kit/DateReceiver.h"

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// Picks a date on a month calendar; opens on today every time.
class TfrmCalendario : public QDialog
{
    Q_OBJECT
public:
    TfrmCalendario(QWidget *owner, DateReceiver *receiver = nullptr);

    void btnImportaDataClick();
    void btnAnnullaClick();

    QCalendarWidget *calAppuntamenti;
    QPushButton *btnImportaData;
    QPushButton *btnAnnulla;
    QLabel *lblMemory;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    DateReceiver *m_receiver;
};
