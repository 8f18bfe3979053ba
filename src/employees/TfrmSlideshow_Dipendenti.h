#pragma once

#include <QDialog>
#include <QImage>

class ClickableLabel;
class PictureBox;
class QLabel;
class QTimer;

// " Slide show foto dipendenti": the photo of every card in turn, one every six seconds,
// starting again after the last; a click closes it.
class TfrmSlideshow_Dipendenti : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSlideshow_Dipendenti(QWidget *owner);

    // What each tick of the timer does.
    void cmdAvantiClick();

    QWidget *panContainer;
    PictureBox *imgFoto;
    QLabel *lblPosizione;
    QTimer *Timer;
    QImage imgBianco;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
