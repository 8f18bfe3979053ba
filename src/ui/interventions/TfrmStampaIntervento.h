#pragma once

#include "archive/Records.h"

#include <QDialog>

class QLabel;
class QPushButton;

// " Stampa scheda": prints the card as the intervention screen shows it, saved or not.
class TfrmStampaIntervento : public QDialog
{
    Q_OBJECT
public:
    // card: the screen's fields as shown (Terminato "Sì" or "No").
    TfrmStampaIntervento(QWidget *owner, const TSchedaIntervento &card);

    void btnStampaClick();

    QLabel *icoInf01, *imgLogo01, *imgSezione04, *icoInf02;
    QPushButton *btnAnnulla, *btnStampa;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TSchedaIntervento m_card;
};
