/*
 * Builds the employee card screen and runs its commands. The constructor creates a fixed-size
 * panel inside the window and the hint filter, then adds the decorations, the command bar, the
 * text fields, the attachment labels and finally the card bindings, which need every control
 * already made. buildCard hands the field table and photo hooks to setUp, which drives New,
 * Duplicate, Save and navigation over m_store. The photo is kept apart from the fields: it is read
 * and written by record position through the hooks. Most commands open a modal dialog on the stack
 * that is freed when it closes.
 */
#include "TfrmDipendenti.h"

#include "employees/GuideDipendenti.h"
#include "PhotoFileDialogs.h"
#include "TfrmSlideshow_Dipendenti.h"
#include "TfrmStampaDipendenti.h"
#include "TfrmTrovaDipendenti.h"
#include "TfrmWebCam.h"
#include "TfrmZoom.h"

#include "attachments/TfrmAllegaCartella.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "common/ShellOpen.h"
#include "common/TextUtil.h"
#include "common/TfrmGuida.h"
#include "kit/HintFilter.h"
#include "kit/MessageDialog.h"
#include "kit/PictureBox.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>

// The warning that the afterSave hook returns when the store cannot write the card's photo.
QString photoNotSavedText()
{
    return QStringLiteral("Attenzione: non \u00E8 stato possibile salvare la foto della scheda.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

namespace {

// The fixed size of the content panel inside the 1016 by 713 window.
constexpr QSize kPanel{996, 692};

// Applied to every text field: light blue at rest, yellow while the field has focus.
const QString kHighlight = QStringLiteral(
    "QLineEdit { background: #F0F8FF; border: 1px solid #87CEEB; padding: 0 3px; }"
    "QLineEdit:focus { background: #FFFF00; }");

// A rounded, coloured frame drawn behind a group of controls. It is returned so the caller can
// register it as background with the hint filter.
QWidget *box(QWidget *parent, const QRect &r, const QString &colour, int radius = 6)
{
    auto *w = new QFrame(parent);
    w->setGeometry(r);
    w->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: %2px; }").arg(colour).arg(radius));
    return w;
}

} // namespace

TfrmDipendenti::TfrmDipendenti(QWidget *parent, Store &store) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("frmDipendenti"));
    setWindowTitle(QStringLiteral(" Viaranda - Conduttori Carroattrezzi"));
    resize(1016, 713);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(kPanel);
    auto *centred = new CentredPanel(this, panContainer);

    QWidget *statusBar = nullptr;
    panInfo = makeStatusBar(panContainer, {17, 652, 962, 32}, &statusBar);
    // Created before the builders run, because each of them registers its widgets with m_hints.
    m_hints = new HintFilter(panInfo, this);
    // The window, the panel, the status bar and the area around the centred panel are registered
    // as background.
    for (QWidget *w : {static_cast<QWidget *>(this), panContainer, statusBar})
        m_hints->addBackground(w);
    for (QWidget *w : centred->surroundings())
        m_hints->addBackground(w);

    // The order matters: buildCard's tables read the field pointers set by buildFields and the
    // lblFile and lblDesc labels made by addAttachmentLabels, so it must come last.
    buildDecorations();
    buildCommands();
    buildFields();
    addAttachmentLabels(panContainer);
    buildCard();
}

TfrmDipendenti::~TfrmDipendenti() = default;

void TfrmDipendenti::buildDecorations()
{
    const auto background = [this](QWidget *w) { m_hints->addBackground(w); };
    // Five white boxes sit behind the command groups: new to attach, preview and print,
    // navigation, slideshow, and guide and exit.
    for (const QRect &r : {QRect(8, 8, 214, 57), QRect(228, 8, 320, 57), QRect(554, 8, 250, 57),
                           QRect(810, 8, 58, 57), QRect(874, 8, 114, 57)})
        background(box(panContainer, r, QStringLiteral("white")));
    background(box(panContainer, {8, 72, 980, 574}, QStringLiteral("#C8D6E3")));
    background(box(panContainer, {16, 80, 964, 558}, QStringLiteral("white")));
    background(box(panContainer, {28, 92, 324, 410}, QStringLiteral("#E0E9F1")));
    imgFoto = new PictureBox(panContainer);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(36, 100, 307, 394);
    background(imgFoto);
    background(box(panContainer, {28, 506, 324, 50}, QStringLiteral("#E0E9F1")));
    background(makePicture(panContainer, QStringLiteral("imgIntestazione"), QStringLiteral("employee_header"),
                           {368, 92, 600, 32}, false));
    auto *line = new QFrame(panContainer);
    line->setGeometry(368, 130, 600, 3);
    line->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4682B4, stop:1 white);"));
    // The placeholder has the same 307 by 394 size as imgFoto. It is shown for a new, duplicated
    // or deleted photo and when a photo cannot be read or saved.
    imgBianco = ui::artwork(QStringLiteral("employee_placeholder"), {307, 394}).toImage();
}

void TfrmDipendenti::buildCommands()
{
    // Turns a member function pointer into a callable with no arguments bound to this;
    // run(&TfrmDipendenti::cmdNuovoClick) gives a lambda that calls this->cmdNuovoClick().
    const auto run = [this](auto click) { return [this, click] { (this->*click)(); }; };
    // name, picture, place, command, hint, key
    addCommands(panContainer, m_hints, {
        barCommand(BarCommand::New, &cmdNuovo, {16, 17, 37, 39}, run(&TfrmDipendenti::cmdNuovoClick)),
        barCommand(BarCommand::Duplicate, &cmdDuplica, {56, 17, 37, 39}, run(&TfrmDipendenti::cmdDuplicaClick)),
        barCommand(BarCommand::Save, &cmdSalva, {96, 17, 37, 39}, run(&TfrmDipendenti::cmdSalvaClick)),
        barCommand(BarCommand::Find, &cmdTrova, {136, 17, 37, 39}, run(&TfrmDipendenti::cmdTrovaClick)),
        barCommand(BarCommand::Attach, &cmdFile, {176, 17, 37, 39}, run(&TfrmDipendenti::cmdFileClick), "cmd_attach_small"),
        {&cmdAnteprima, "cmdAnteprima", "cmd_preview", {236, 20, 148, 32}, run(&TfrmDipendenti::cmdAnteprimaClick),
         "Visualizza l'anteprima di stampa della scheda.", "Ctrl+Maiusc+P", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        barCommand(BarCommand::Print, &cmdStampa, {392, 20, 148, 32}, run(&TfrmDipendenti::cmdStampaClick)),
        barCommand(BarCommand::First, &cmdPrimo, {562, 17, 37, 39}, run(&TfrmDipendenti::cmdPrimoClick)),
        barCommand(BarCommand::Previous, &cmdIndietro, {604, 17, 37, 39}, run(&TfrmDipendenti::cmdIndietroClick)),
        barCommand(BarCommand::Next, &cmdAvanti, {720, 17, 37, 39}, run(&TfrmDipendenti::cmdAvantiClick)),
        barCommand(BarCommand::Last, &cmdUltimo, {762, 17, 37, 39}, run(&TfrmDipendenti::cmdUltimoClick)),
        {&cmdSlideshow, "cmdSlideshow", "cmd_slideshow", {820, 17, 37, 39}, run(&TfrmDipendenti::cmdSlideshowClick),
         "Esegui lo slide show.", "F5", QKeySequence(Qt::Key_F5)},
        barCommand(BarCommand::Guide, &cmdGuida, {886, 17, 37, 39}, run(&TfrmDipendenti::cmdGuidaClick)),
        barCommand(BarCommand::Exit, &cmdEsci, {938, 17, 37, 39}, run(&TfrmDipendenti::cmdEsciClick)),
        {&btnCaricaFoto, "btnCaricaFoto", "photo_load", {34, 511, 108, 40}, run(&TfrmDipendenti::btnCaricaFotoClick),
         "Carica una foto esistente.", "Ctrl+O", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&btnWebcam, "btnWebcam", "photo_webcam", {150, 511, 42, 40}, run(&TfrmDipendenti::btnWebcamClick),
         "Cattura la foto con una webcam.", "Ctrl+Maiusc+W", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
        {&btnSalvaFoto, "btnSalvaFoto", "photo_save", {200, 511, 42, 40}, run(&TfrmDipendenti::btnSalvaFotoClick),
         "Salva la foto su disco.", "Ctrl+Maiusc+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {&btnCancFoto, "btnCancFoto", "photo_delete", {250, 511, 42, 40}, run(&TfrmDipendenti::btnCancFotoClick),
         "Cancella la foto.", "Ctrl+Maiusc+Canc", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
        {&btnZoomFoto, "btnZoomFoto", "photo_zoom", {300, 511, 42, 40}, run(&TfrmDipendenti::btnZoomFotoClick),
         "Visualizza la foto nelle sue dimensioni reali.", "F11", QKeySequence(Qt::Key_F11)},
    });
    // Sits in the gap between Previous (ending at 641) and Next (starting at 720), and is handed
    // to setUp in buildCard.
    lblPosizione = new QLabel(panContainer);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setGeometry(643, 25, 74, 22);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    lblPosizione->setStyleSheet(QStringLiteral("color: #1c3f63;"));
}

void TfrmDipendenti::buildFields()
{
    const QFont fieldFont(QStringLiteral("Verdana"), 12, QFont::Bold);
    constexpr int kLeft = 368;
    // In Enter order; each row is filled left to right, a field button taking 26 after its field.
    const struct {
        TextField *TfrmDipendenti::*member;
        const char *name;
        const char *caption;
        int row, x, width, maxLength;
        // The button members default to null, so rows that give only the field get no button.
        ClickableLabel *TfrmDipendenti::*button = nullptr;
        const char *buttonName = nullptr;
        const char *buttonArt = nullptr;
        void (TfrmDipendenti::*buttonClick)() = nullptr;
        const char *buttonHint = nullptr;
    } fields[] = {
        {&TfrmDipendenti::txtDipendente, "txtDipendente", "Cognome e nome:", 0, 0, 250, 50},
        {&TfrmDipendenti::txtSesso, "txtSesso", "Sesso:", 0, 258, 50, 1},
        {&TfrmDipendenti::txtDataNasc, "txtDataNasc", "Data nascita:", 0, 316, 120, 10},
        {&TfrmDipendenti::txtCittadinanza, "txtCittadinanza", "Cittadinanza:", 0, 444, 156, 50},
        {&TfrmDipendenti::txtLuogoNasc, "txtLuogoNasc", "Luogo nascita:", 1, 0, 200, 50},
        {&TfrmDipendenti::txtIndirizzo, "txtIndirizzo", "Indirizzo residenza:", 1, 208, 392, 120},
        {&TfrmDipendenti::txtCitta, "txtCitta", "Citt\u00E0:", 2, 0, 250, 50},
        {&TfrmDipendenti::txtCap, "txtCap", "CAP:", 2, 258, 100, 10},
        {&TfrmDipendenti::txtNazione, "txtNazione", "Nazione:", 2, 366, 234, 50},
        {&TfrmDipendenti::txtCodFisc, "txtCodFisc", "Codice fiscale:", 3, 0, 214, 16,
         &TfrmDipendenti::btnCodFisc, "btnCodFisc", "field_check", &TfrmDipendenti::btnCodFiscClick, "Controlla il codice fiscale."},
        {&TfrmDipendenti::txtCivile, "txtCivile", "Stato civile:", 3, 248, 188, 50},
        {&TfrmDipendenti::txtPartitaIva, "txtPartitaIva", "Partita IVA:", 3, 444, 130, 11,
         &TfrmDipendenti::btnPartitaIva, "btnPartitaIva", "field_check", &TfrmDipendenti::btnPartitaIvaClick, "Controlla il numero di partita IVA."},
        {&TfrmDipendenti::txtStudio, "txtStudio", "Titolo di studio:", 4, 0, 296, 120},
        {&TfrmDipendenti::txtLingue, "txtLingue", "Lingue conosciute:", 4, 304, 296, 120},
        {&TfrmDipendenti::txtEmail, "txtEmail", "E-mail:", 5, 0, 240, 50,
         &TfrmDipendenti::btnEmail, "btnEmail", "email", &TfrmDipendenti::btnEmailClick, "Invia una e-mail all'indirizzo indicato."},
        {&TfrmDipendenti::txtTel, "txtTel", "Tel. casa:", 5, 274, 150, 30},
        {&TfrmDipendenti::txtCel, "txtCel", "Tel. cellulare:", 5, 432, 168, 30},
        {&TfrmDipendenti::txtQualifica, "txtQualifica", "Qualifica:", 6, 0, 180, 50},
        {&TfrmDipendenti::txtReparto, "txtReparto", "Reparto:", 6, 188, 180, 50},
        {&TfrmDipendenti::txtDisponibilita, "txtDisponibilita", "Disponibilit\u00E0:", 6, 376, 224, 120},
        {&TfrmDipendenti::txtMansioni, "txtMansioni", "Veicoli assegnati in uso:", 7, 0, 600, 250},
        {&TfrmDipendenti::txtIban, "txtIban", "IBAN:", 8, 0, 350, 27,
         &TfrmDipendenti::btnIban, "btnIban", "field_check", &TfrmDipendenti::btnIbanClick, "Controlla l'IBAN."},
        {&TfrmDipendenti::txtDataAss, "txtDataAss", "Data assunzione:", 8, 384, 120, 10},
        {&TfrmDipendenti::txtRetribuzione, "txtRetribuzione", "Retribuzione:", 8, 512, 88, 250},
        {&TfrmDipendenti::txtNote, "txtNote", "Note:", 9, -340, 940, 250},
    };
    // The fields in table order, used below for the Enter and Tab order.
    QList<TextField *> chain;
    for (const auto &f : fields) {
        // x is relative to the column at 368 and each row is 50 high. txtCivile (row 3, x 248)
        // lands at 616, 288, with its field at y 307. txtNote (row 9, x -340) starts at 28 and
        // spans 940 under the photo column too.
        const int x = kLeft + f.x;
        const int y = 138 + f.row * 50;
        auto *label = new QLabel(QString::fromUtf8(f.caption), panContainer);
        label->setFont(QFont(QStringLiteral("Verdana"), 9));
        label->setGeometry(x, y, f.width, 18);
        // Clicks on a caption pass through to whatever lies beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *field = new TextField(panContainer);
        field->setObjectName(QString::fromLatin1(f.name));
        field->setFont(fieldFont);
        field->setGeometry(x, y + 19, f.width, 26);
        field->setMaxLength(f.maxLength);
        field->setStyleSheet(kHighlight);
        // Stores the new field in the member the row names, so the rest of the class can use
        // txtDipendente and the others.
        this->*f.member = field;
        chain << field;
        if (f.button) {
            // The button is 22 square, placed 4 to the right of its field. txtCodFisc ends at 582,
            // so btnCodFisc runs from 586 to 608, before txtCivile at 616.
            ClickableLabel *b = makePicture(panContainer, QString::fromLatin1(f.buttonName), QString::fromLatin1(f.buttonArt),
                                            {x + f.width + 4, y + 21, 22, 22}, true);
            this->*f.button = b;
            connect(b, &ClickableLabel::clicked, this, f.buttonClick);
            b->setKeyboardActivation(true);
            // m_fieldButtons pairs each field with its button's handler, for the F2 key below.
            m_commandOrder << b;
            m_fieldButtons.append({field, f.buttonClick});
            m_hints->addCommand(b, hintWithKey(QString::fromUtf8(f.buttonHint), QStringLiteral("F2")));
        }
    }
    txtSesso->setAlignment(Qt::AlignCenter);
    // Sex, fiscal code and IBAN are trimmed and turned to capitals as they are typed.
    for (TextField *f : {txtSesso, txtCodFisc, txtIban}) {
        f->setTrimWhileTyping(true);
        f->setUpperWhileTyping(true);
    }
    txtEmail->setTrimWhileTyping(true);
    txtCel->setDigitsOnly(true);
    txtPartitaIva->setDigitsOnly(true);
    for (qsizetype i = 0; i < chain.size(); ++i) {
        // The modulo wraps the last field, txtNote, back to txtDipendente for Enter. Tab follows
        // the same chain without wrapping.
        chain[i]->setEnterTarget(chain[(i + 1) % chain.size()]);
        if (i > 0)
            setTabOrder(chain[i - 1], chain[i]);
    }
    // F2 runs the check (or the e-mail) of the field being typed, as on the intervention screen
    // it brings in the driver.
    addKey({QKeySequence(Qt::Key_F2), QStringLiteral("F2"), [this] {
                // Only the handler whose field has focus runs; F2 on a field without a button does
                // nothing.
                for (const auto &[field, click] : m_fieldButtons)
                    if (field->hasFocus())
                        (this->*click)();
            }});
}

void TfrmDipendenti::buildCard()
{
    using F = TSchedaDipendente;
    // The shared start of every required-field warning; each entry below adds the missing item.
    const QString save = QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ");
    // The optional fields: cleared on New, kept on Duplicate, with no check order and no warning.
    const std::pair<F::Field, QWidget *> plain[] = {
        {F::DataNasc, txtDataNasc}, {F::Cittadinanza, txtCittadinanza}, {F::LuogoNasc, txtLuogoNasc},
        {F::Indirizzo, txtIndirizzo}, {F::Citta, txtCitta}, {F::Cap, txtCap}, {F::Nazione, txtNazione},
        {F::CodFisc, txtCodFisc}, {F::Civile, txtCivile}, {F::PartitaIva, txtPartitaIva},
        {F::Studio, txtStudio}, {F::Lingue, txtLingue}, {F::Email, txtEmail}, {F::Tel, txtTel},
        {F::Disponibilita, txtDisponibilita}, {F::Mansioni, txtMansioni}, {F::Iban, txtIban},
        {F::DataAss, txtDataAss}, {F::Retribuzione, txtRetribuzione}, {F::Note, txtNote},
    };
    // field, control, cleared on New, cleared on Duplicate, Save's check order, its warning
    FieldBindings table = {
        {F::Dipendente, txtDipendente, true, false, 1, save + QStringLiteral("cognome e nome del dipendente.")},
        {F::Sesso, txtSesso, true, false, 2, save + QStringLiteral("il sesso del dipendente (M o F).")},
        {F::Cel, txtCel, true, false, 3, save + QStringLiteral("il numero di cellulare dal dipendente.")},
        {F::Qualifica, txtQualifica, true, false, 4, save + QStringLiteral("la qualifica dal dipendente.")},
        {F::Reparto, txtReparto, true, false, 5, save + QStringLiteral("il reparto del dipendente.")},
        {F::File01, lblFile01, true, true, 0, {}},
        {F::File02, lblFile02, true, true, 0, {}},
        {F::File03, lblFile03, true, true, 0, {}},
        {F::Desc01, lblDesc01, true, true, 0, {}},
        {F::Desc02, lblDesc02, true, true, 0, {}},
        {F::Desc03, lblDesc03, true, true, 0, {}},
    };
    for (const auto &[field, control] : plain)
        table.push_back({field, control, true, false, 0, {}});

    CardCommands<TSchedaDipendente>::Hooks hooks;
    // New and Duplicate both reset the photo, so a duplicated card starts without the original's
    // picture.
    hooks.onNew = [this] { imgFoto->setPicture(imgBianco); };
    hooks.onDuplicate = [this] { imgFoto->setPicture(imgBianco); };
    // A record with no readable photo at its position shows the placeholder.
    hooks.afterShow = [this](qint64 position) {
        QImage photo;
        imgFoto->setPicture(m_store.readPhoto(position, photo) ? photo : imgBianco);
    };
    // An empty string means the photo was written. On failure the screen falls back to the
    // placeholder and the warning text is returned.
    hooks.afterSave = [this](qint64 position) -> QString {
        if (m_store.writePhoto(position, imgFoto->picture()))
            return {};
        imgFoto->setPicture(imgBianco);
        return photoNotSavedText();
    };
    setUp(this, lblPosizione, txtDipendente, m_store, std::move(table), hooks, txtNote);
}

void TfrmDipendenti::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows started by the program open a fresh card. Spontaneous ones from the window
    // system, such as restoring the window, keep the card being edited.
    if (event->spontaneous())
        return;
    m_card->newCard();
    activateWindow();
}

void TfrmDipendenti::closeEvent(QCloseEvent *event)
{
    if (m_card->busy()) {
        // The close is refused rather than waited for; the user must close again once the save has
        // finished.
        event->ignore(); // a save waiting for the archive finishes first
        return;
    }
    // The main menu comes back maximised, when one is set, before this screen closes.
    if (m_mainMenu)
        ui::showMaximised(m_mainMenu);
    event->accept();
}

void TfrmDipendenti::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, QColor(0x42, 0x7A, 0xA8), Qt::white);
}

void TfrmDipendenti::cmdEsciClick() { close(); }

void TfrmDipendenti::setPhoto(const QImage &photo)
{
    imgFoto->setPicture(photo);
}

void TfrmDipendenti::cmdTrovaClick()
{
    TfrmTrovaDipendenti window(this, this, nullptr, m_store);
    window.lblMemory->setText(QStringLiteral("dipendenti"));
    window.exec();
}

void TfrmDipendenti::cmdAnteprimaClick()
{
    // The preview and the print both take the card from the screen and the photo on display, so
    // edits that are not yet saved are included.
    TfrmAnteprimaDipendenti window(this, cardFromScreen(), imgFoto->picture());
    window.exec();
}

void TfrmDipendenti::cmdStampaClick()
{
    TfrmStampaDipendenti window(this, cardFromScreen(), imgFoto->picture());
    window.exec();
}

void TfrmDipendenti::cmdSlideshowClick()
{
    TfrmSlideshow_Dipendenti window(this, m_store);
    window.exec();
}

void TfrmDipendenti::cmdGuidaClick()
{
    const GuidePage page = guide::dipendenti();
    showGuide(this, page.title, page.text());
}

void TfrmDipendenti::btnCaricaFotoClick()
{
    bool cancelled = false;
    // A cancel leaves the current photo as it is; a file that is not a picture shows the
    // placeholder.
    const QImage picture = photofiles::askAndLoad(this, imgBianco, &cancelled);
    if (!cancelled)
        imgFoto->setPicture(picture);
}

void TfrmDipendenti::btnSalvaFotoClick()
{
    bool cancelled = false;
    // The result is not needed: askAndSave has already warned about a failure, and the photo on
    // screen does not change.
    photofiles::askAndSave(this, imgFoto->picture(), &cancelled);
}

void TfrmDipendenti::btnCancFotoClick()
{
    imgFoto->setPicture(imgBianco);
}

void TfrmDipendenti::btnWebcamClick()
{
    TfrmWebCam window(this, this);
    window.lblMemory->setText(QStringLiteral("euro_01"));
    window.exec();
}

void TfrmDipendenti::btnZoomFotoClick()
{
    TfrmZoom window(this, imgFoto->picture());
    window.exec();
}

void TfrmDipendenti::btnCodFiscClick()
{
    const QString t = text::trimmed(txtCodFisc->text());
    // A text made only of digits is checked as a partita IVA (for example 01234567890); anything
    // else, an empty field included, goes to the fiscal code check.
    const bool digits = !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits) {
        TfrmPartitaIva window(this, t);
        window.exec();
    } else {
        TfrmCodFisc window(this, t);
        window.exec();
    }
}

void TfrmDipendenti::btnPartitaIvaClick()
{
    TfrmPartitaIva window(this, text::trimmed(txtPartitaIva->text()));
    window.exec();
}

void TfrmDipendenti::btnIbanClick()
{
    TfrmIban window(this, text::trimmed(txtIban->text()));
    window.exec();
}

void TfrmDipendenti::btnEmailClick()
{
    // The address from mailAddress is wrapped in double quotes before it is opened.
    TMisc::Open(u'"' + TMisc::mailAddress(txtEmail->text()) + u'"');
}

void TfrmDipendenti::cmdFileClick()
{
    TfrmAllegaCartella window(this, this, m_store);
    window.lblMemory->setText(QStringLiteral("dipendenti"));
    window.exec();
}
