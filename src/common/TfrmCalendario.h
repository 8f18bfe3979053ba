#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// A window that can receive a date picked on the calendar (mode "data").
class DateReceiver
{
public:
    virtual ~DateReceiver() = default;
    virtual void setCallDate(const QString &dateText) = 0;
};

// Picks a date on a month calendar; opens on today every time.
class TfrmCalendario : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *owner);

    void btnImportaDataClick();
    void btnAnnullaClick();

    QCalendarWidget *calAppuntamenti;
    QPushButton *btnImportaData;
    QPushButton *btnAnnulla;
    QLabel *lblMemory;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
