#pragma once

#include "store/Store.h"

#include <QDialog>

class CardLoader;
class ListPage;

// "Riepilogo interventi in corso": every card not yet terminated, one line each; a line
// brings its card into the intervention screen.
class TfrmPendenti : public QDialog
{
    Q_OBJECT
public:
    TfrmPendenti(QWidget *owner, CardLoader *screen, Store &store = currentStore());

    ListPage *panContainer;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fill();
    CardLoader *m_screen;
    Store &m_store;
};
