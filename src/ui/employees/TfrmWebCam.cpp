/*
 * Implements the webcam capture dialog around a FrameSource from makeFrameSource. Frames arrive
 * through frameReady and replace the left picture. A failed signal puts the placeholder back and
 * shows the "no webcam" label. Capture copies the left picture into the right one, and that copy
 * is the one saved to disk or imported. Import hands it to the PhotoReceiver only when lblMemory
 * reads "euro_01". The source is stopped on import, on the Spegni button, on reject and in the
 * destructor.
 */
#include "TfrmWebCam.h"

#include "FrameSource.h"
#include "PhotoFileDialogs.h"

#include "common/TextUtil.h"
#include "kit/PhotoReceiver.h"
#include "kit/PictureBox.h"
#include "kit/Widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TfrmWebCam::TfrmWebCam(QWidget *owner, PhotoReceiver *card)
    : QDialog(owner), m_card(card), m_source(makeFrameSource())
{
    setObjectName(QStringLiteral("frmWebCam"));
    setWindowTitle(QStringLiteral(" Cattura foto con webcam"));
    ui::makeFixedDialog(this, {807, 405});
    m_webcamPlaceholder = ui::artwork(QStringLiteral("webcam_placeholder"), {366, 274}).toImage();
    m_photoPlaceholder = ui::artwork(QStringLiteral("photo_placeholder"), {366, 274}).toImage();

    // Each panel is a dark 370x278 frame with a 366x274 picture inset by 2 pixels, leaving a thin
    // border.
    const auto panel = [this](const char *name, int x) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(x, 16, 370, 278);
        frame->setStyleSheet(QStringLiteral("QFrame { background: #1c2a38; border-radius: 4px; }"));
        auto *box = new PictureBox(frame);
        box->setGeometry(2, 2, 366, 274);
        return box;
    };
    imgCamera = panel("panCamera", 16);
    imgCamera->setObjectName(QStringLiteral("imgCamera"));
    imgTarget = panel("panTarget", 421);
    imgTarget->setObjectName(QStringLiteral("imgTarget"));
    imgCamera->setPicture(m_webcamPlaceholder);
    imgTarget->setPicture(m_photoPlaceholder);

    // A child of imgCamera, so it lies over the lower part of the live picture at y 230.
    lblNessuna = new QLabel(QStringLiteral("Nessuna webcam collegata"), imgCamera);
    lblNessuna->setObjectName(QStringLiteral("lblNessuna"));
    lblNessuna->setGeometry(0, 230, 366, 30);
    lblNessuna->setAlignment(Qt::AlignCenter);
    lblNessuna->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    lblNessuna->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblNessuna->hide();

    // One row per button: the member to fill, object name, caption, geometry and click handler.
    // The loop below builds all six buttons from it.
    const struct { QPushButton *TfrmWebCam::*member; const char *name; const char *text; QRect geometry; void (TfrmWebCam::*click)(); } buttons[] = {
        {&TfrmWebCam::btnAccendi, "btnAccendi", "Accendi webcam", {16, 304, 370, 32}, &TfrmWebCam::btnAccendiClick},
        {&TfrmWebCam::btnCattura, "btnCattura", "Cattura foto", {421, 304, 181, 32}, &TfrmWebCam::btnCatturaClick},
        {&TfrmWebCam::btnSalvaFotogramma, "btnSalvaFotogramma", "Salva foto su disco", {610, 304, 181, 32}, &TfrmWebCam::btnSalvaFotogrammaClick},
        {&TfrmWebCam::btnSpegni, "btnSpegni", "Spegni webcam", {16, 346, 370, 32}, &TfrmWebCam::btnSpegniClick},
        {&TfrmWebCam::btnImportaFoto, "btnImportaFoto", "Importa foto in scheda", {421, 346, 181, 32}, &TfrmWebCam::btnImportaFotoClick},
        {&TfrmWebCam::btnClose, "btnClose", "Annulla", {610, 346, 181, 32}, &TfrmWebCam::btnCloseClick},
    };
    QWidget *previous = nullptr;
    for (const auto &b : buttons) {
        QPushButton *button = makeButton(this, QString::fromLatin1(b.name), QString::fromUtf8(b.text), b.geometry);
        button->setCursor(Qt::PointingHandCursor);
        // With auto-default off, Enter does not press whichever button has focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.click);
        this->*b.member = button;
        // The tab chain follows the table order. btnClose is kept out of the loop and placed after
        // btnImportaFoto below.
        if (previous && b.member != &TfrmWebCam::btnClose)
            setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(btnImportaFoto, btnClose);
    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));

    // Each frame replaces the live picture and hides the "no webcam" label.
    connect(m_source.get(), &FrameSource::frameReady, this, [this](const QImage &frame) {
        imgCamera->setPicture(frame);
        showNoCamera(false);
    });
    connect(m_source.get(), &FrameSource::failed, this, [this] {
        imgCamera->setPicture(m_webcamPlaceholder);
        showNoCamera(true);
    });
    // With no camera at construction, the label shows at once.
    if (!m_source->available())
        showNoCamera(true);
    ui::centreOn(this, owner);
}

TfrmWebCam::~TfrmWebCam()
{
    if (m_source)
        m_source->stop();
}

void TfrmWebCam::showNoCamera(bool on)
{
    lblNessuna->setVisible(on);
}

void TfrmWebCam::btnAccendiClick()
{
    // Pressing Accendi with no camera only shows the label.
    if (!m_source->available()) {
        showNoCamera(true);
        return;
    }
    m_source->start();
}

void TfrmWebCam::btnSpegniClick()
{
    m_source->stop();
}

void TfrmWebCam::btnCatturaClick()
{
    // Copies whatever the left panel holds, which is the placeholder if the camera never delivered
    // a frame.
    imgTarget->setPicture(imgCamera->picture());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    bool cancelled = false;
    // Saves the captured picture through the photo file dialogs.
    photofiles::askAndSave(this, imgTarget->picture(), &cancelled);
}

void TfrmWebCam::btnImportaFotoClick()
{
    // The camera is stopped first. When the mode is not "euro_01", it stays stopped while the
    // dialog remains open.
    m_source->stop();
    if (text::trimmed(lblMemory->text()) != u"euro_01")
        return;
    // A null receiver just closes the dialog as accepted.
    if (m_card)
        m_card->setPhoto(imgTarget->picture());
    accept();
}

void TfrmWebCam::btnCloseClick()
{
    reject();
}

// Escape, the window's close button and Annulla all come here, so every way out without import
// stops the source.
void TfrmWebCam::reject()
{
    m_source->stop();
    QDialog::reject();
}

void TfrmWebCam::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, QColor(0x4F, 0x73, 0x97), Qt::white);
}
