#pragma once

#include "store/Store.h"

#include <QDialog>

class AttachmentReceiver;
class ClickableLabel;
class QLabel;
class QPushButton;
class TextField;

// " Allega file": the three attachment slots of the card shown on the calling screen.
class TfrmAllegaCartella : public QDialog
{
    Q_OBJECT
public:
    // The slots start from the caller's attachments (trimmed).
    TfrmAllegaCartella(QWidget *owner, AttachmentReceiver *card, Store &store = currentStore());

    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void btnApplicaClick();

    TextField *txtFile01, *txtFile02, *txtFile03, *txtDesc01, *txtDesc02, *txtDesc03;
    ClickableLabel *imgCancella01, *imgCancella02, *imgCancella03;
    QPushButton *btnSfoglia01, *btnSfoglia02, *btnSfoglia03, *btnApri01, *btnApri02, *btnApri03;
    QPushButton *btnAnnulla, *btnApplica;
    QLabel *lblMemory;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Store &m_store;
    TextField *fileField(int slot) const;
    TextField *descField(int slot) const;
    QPushButton *openButton(int slot) const;

    AttachmentReceiver *m_card;
};

// The error when a chosen file could not be copied into the attachments folder.
QString attachmentCopyFailedText();
