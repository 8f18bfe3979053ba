#pragma once

#include "store/Store.h"

#include <QDialog>

class ClickableLabel;
class ExportModel;
class HintFilter;
class QLabel;
class QTableView;

// " Esportazione archivio interventi": every card of the archive in a grid, and their export
// to Riepilogo_Interventi.xls in the data folder.
class TfrmExpInterventi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExpInterventi(QWidget *owner, Store &store = currentStore());

    void cmdEsportaClick();
    void cmdGuidaClick();

    ExportModel *model() const { return m_model; }

    QWidget *shpSfondo;
    QLabel *imgLogo, *icoHand;
    ClickableLabel *cmdEsporta, *cmdGuida, *cmdEsci;
    QTableView *grdRecords;
    QWidget *shpInfo;
    QLabel *panInfo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Store &m_store;
    void fill();
    ExportModel *m_model;
    HintFilter *m_hints;
    bool m_filled = false;
};

