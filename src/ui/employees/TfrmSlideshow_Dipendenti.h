#pragma once

#include "TfrmZoom.h"

#include "store/Store.h"

#include <QImage>

class ClickableLabel;
class PictureBox;
class QLabel;
class QTimer;

// " Slide show foto dipendenti": the photo of every card in turn, one every six seconds,
// starting again after the last; a click closes it.
class TfrmSlideshow_Dipendenti : public FullScreenPhotoWindow
{
    Q_OBJECT
public:
    explicit TfrmSlideshow_Dipendenti(QWidget *owner, Store &store = currentStore());

    // What each tick of the timer does.
    void cmdAvantiClick();

    QLabel *lblPosizione;
    QTimer *Timer;
    QImage imgBianco;

private:
    Store &m_store;

protected:
    void showEvent(QShowEvent *event) override;
};
