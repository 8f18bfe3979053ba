#pragma once

#include "CheckWindow.h"

// Tells whether a codice fiscale is well formed by its check letter.
class TfrmCodFisc : public CheckWindow
{
    Q_OBJECT
public:
    TfrmCodFisc(QWidget *owner, const QString &code = {});
    TextField *txtCodFisc;

protected:
    bool check() override;
};
