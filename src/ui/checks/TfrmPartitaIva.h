#pragma once

#include "CheckWindow.h"

// Tells whether a partita IVA is well formed and names the office that issued it.
class TfrmPartitaIva : public CheckWindow
{
    Q_OBJECT
public:
    TfrmPartitaIva(QWidget *owner, const QString &number = {});
    TextField *txtPartitaIva;

protected:
    bool check() override;
};
