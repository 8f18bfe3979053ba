/*
 * Declares the webcam dialog. It owns its FrameSource through a unique_ptr, keeps a receiver
 * pointer that may be null, and holds the two placeholders it shows when there is no live or
 * captured picture.
 */
#pragma once

#include <QDialog>

#include <memory>

class FrameSource;
class PhotoReceiver;
class PictureBox;
class QLabel;
class QPushButton;

// " Cattura foto con webcam": live picture, capture, save the capture, import into the card.
class TfrmWebCam : public QDialog
{
    Q_OBJECT
public:
    TfrmWebCam(QWidget *owner, PhotoReceiver *card);
    ~TfrmWebCam() override;

    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();

    // Gives access to the owned source; ownership stays with the dialog.
    FrameSource *source() const { return m_source.get(); }

    PictureBox *imgCamera, *imgTarget;
    QLabel *lblNessuna;
    QPushButton *btnAccendi, *btnSpegni, *btnCattura, *btnSalvaFotogramma, *btnImportaFoto, *btnClose;
    QLabel *lblMemory;

protected:
    void paintEvent(QPaintEvent *event) override;
    void reject() override;

private:
    void showNoCamera(bool on);

    // Not owned; receives the imported photo.
    PhotoReceiver *m_card;
    std::unique_ptr<FrameSource> m_source;
    QImage m_webcamPlaceholder;
    QImage m_photoPlaceholder;
};
