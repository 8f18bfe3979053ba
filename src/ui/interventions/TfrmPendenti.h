#pragma once

#include "desk/Waiting.h"
#include "interventions/InterventiLists.h"
#include "store/Store.h"

#include <QDialog>

#include <vector>

class CardLoader;
class ListPage;
class QListView;
class QTimer;
class WaitModel;

// "Riepilogo interventi in corso": every card not yet terminated, one line each; a line
// brings its card into the intervention screen. While open it follows the archive (a card
// saved here or at another desk appears, changes or leaves within a few seconds), and beside
// each line shows how long the motorist has waited, coloured by age.
class TfrmPendenti : public QDialog
{
    Q_OBJECT
public:
    TfrmPendenti(QWidget *owner, CardLoader *screen, Store &store = currentStore());
    ~TfrmPendenti() override;

    ListPage *panContainer;
    QListView *lstAttesa;

    // The waiting times as of now (the window does this every minute).
    void refreshWaits();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fill(bool keepPlace);
    CardLoader *m_screen;
    Store &m_store;
    WaitModel *m_waits;
    QTimer *m_minute;
    bool m_watching = false;
};
