#pragma once

#include "archive/Records.h"
#include "reports/TemplateSchedaDipendente.h"

#include <QDialog>
#include <QImage>

class QPushButton;

// The employee card on one A4 page, as the employee screen shows it, saved or not: shown in
// the preview (" Anteprima di stampa") or printed (" Stampa scheda").
class EmployeeSheetWindow : public QDialog
{
    Q_OBJECT
public:
    void btnStampaClick();

    QPushButton *btnAnnulla, *btnStampa;
    QImage imgLogo;  // the card's photo, copied when the window opens
    QImage imgTemp;  // what is printed when the photo cannot be copied

protected:
    EmployeeSheetWindow(QWidget *owner, const TSchedaDipendente &card, const QImage &photo,
                        report::EmployeeSheet kind);
    void paintEvent(QPaintEvent *event) override;

private:
    TSchedaDipendente m_card;
    report::EmployeeSheet m_kind;
};

class TfrmAnteprimaDipendenti : public EmployeeSheetWindow
{
    Q_OBJECT
public:
    TfrmAnteprimaDipendenti(QWidget *owner, const TSchedaDipendente &card, const QImage &photo);
};

class TfrmStampaDipendenti : public EmployeeSheetWindow
{
    Q_OBJECT
public:
    TfrmStampaDipendenti(QWidget *owner, const TSchedaDipendente &card, const QImage &photo);
};

// A photo the report engine takes: at most 50 megapixels.
bool printablePhoto(const QImage &photo);
