#pragma once

#include "CheckWindow.h"

// Tells whether a 27-character IBAN is well formed by its MOD 97-10 check.
class TfrmIban : public CheckWindow
{
    Q_OBJECT
public:
    TfrmIban(QWidget *owner, const QString &iban = {});
    TextField *txtIban;

protected:
    bool check() override;
};
