/*
 * Lets the operator edit the three attachment slots of the caller's card; each slot has a file
 * name, shown read-only, and a description. Sfoglia copies the chosen file into the store's
 * attachments folder under a storable name and puts that name in the slot. Apri opens the named
 * file through the store, and the delete picture empties the name. Nothing reaches the card until
 * Applica e chiudi, which writes all three trimmed slots back through the AttachmentReceiver;
 * Annulla leaves the card as it was.
 */
#include "TfrmAllegaCartella.h"

#include "attachments/AttachmentFiles.h"

#include "common/TextUtil.h"
#include "kit/AttachmentReceiver.h"
#include "kit/FileDialog.h"
#include "kit/MessageDialog.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

QString attachmentCopyFailedText()
{
    return QStringLiteral("Attenzione: non \u00E8 stato possibile copiare il file nella cartella dei documenti allegati.");
}

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *owner, AttachmentReceiver *card, Store &store)
    : QDialog(owner), m_store(store), m_card(card)
{
    setObjectName(QStringLiteral("frmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    ui::makeFixedDialog(this, {634, 534});

    auto *shpSfondo = new QFrame(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(12, 12, 610, 466);
    shpSfondo->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background: white; border-radius: 6px; }"));
    makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("cmd_attach_small"), {24, 24, 37, 39}, false);
    auto *instructions = new QLabel(QStringLiteral(
        "Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia.\n"
        "Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche.\n"
        "Per aprire un file \u00E8 sufficiente premere il pulsante Apri."), this);
    instructions->setGeometry(72, 20, 540, 56);
    instructions->setFont(QFont(QStringLiteral("Verdana"), 8));
    instructions->setStyleSheet(QStringLiteral("color: #1c3f63;"));

    // Pointers to members let the single loop below store each slot's widgets in the matching
    // numbered fields: entry i belongs to slot i + 1.
    TextField *TfrmAllegaCartella::*files[] = {&TfrmAllegaCartella::txtFile01, &TfrmAllegaCartella::txtFile02, &TfrmAllegaCartella::txtFile03};
    TextField *TfrmAllegaCartella::*descs[] = {&TfrmAllegaCartella::txtDesc01, &TfrmAllegaCartella::txtDesc02, &TfrmAllegaCartella::txtDesc03};
    ClickableLabel *TfrmAllegaCartella::*clears[] = {&TfrmAllegaCartella::imgCancella01, &TfrmAllegaCartella::imgCancella02, &TfrmAllegaCartella::imgCancella03};
    QPushButton *TfrmAllegaCartella::*browses[] = {&TfrmAllegaCartella::btnSfoglia01, &TfrmAllegaCartella::btnSfoglia02, &TfrmAllegaCartella::btnSfoglia03};
    QPushButton *TfrmAllegaCartella::*opens[] = {&TfrmAllegaCartella::btnApri01, &TfrmAllegaCartella::btnApri02, &TfrmAllegaCartella::btnApri03};
    // Without a card, every slot starts empty.
    const Attachments current = card ? card->attachments() : Attachments{};
    QWidget *previous = nullptr;
    for (int i = 0; i < 3; ++i) {
        const QString n = QStringLiteral("0%1").arg(i + 1);
        // Slots are 126 pixels apart: the frames start at 90, 216 and 342, each 118 tall, leaving
        // 8 pixels between them.
        const int y = 90 + i * 126;
        auto *frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("shpFile") + n);
        frame->setGeometry(24, y, 586, 118);
        frame->setStyleSheet(QStringLiteral("QFrame { border-radius: 6px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #D6E6F5, stop:1 white); }"));
        auto *fileLabel = new QLabel(QStringLiteral("Nome %1\u00B0 file allegato:").arg(i + 1), this);
        fileLabel->setGeometry(36, y + 6, 320, 18);
        fileLabel->setFont(QFont(QStringLiteral("Verdana"), 9));
        auto *file = new TextField(this);
        file->setObjectName(QStringLiteral("txtFile") + n);
        file->setGeometry(36, y + 26, 330, 28);
        file->setReadOnly(true);
        file->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
        file->setStyleSheet(QStringLiteral("QLineEdit { color: #606060; background: #F4F4F4; border: 1px solid #B0B0B0; }"));
        auto *clear = makePicture(this, QStringLiteral("imgCancella") + n, QStringLiteral("photo_delete"), {370, y + 29, 22, 22}, true);
        auto *browse = makeButton(this, QStringLiteral("btnSfoglia") + n, QStringLiteral("Sfoglia..."), {400, y + 24, 100, 32});
        auto *open = makeButton(this, QStringLiteral("btnApri") + n, QStringLiteral("Apri"), {506, y + 24, 94, 32});
        auto *descLabel = new QLabel(QStringLiteral("Descrizione %1\u00B0 file allegato:").arg(i + 1), this);
        descLabel->setGeometry(36, y + 60, 320, 18);
        descLabel->setFont(QFont(QStringLiteral("Verdana"), 9));
        auto *desc = new TextField(this);
        desc->setObjectName(QStringLiteral("txtDesc") + n);
        desc->setGeometry(36, y + 80, 564, 28);
        desc->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        desc->setMaxLength(250);
        for (QPushButton *b : {browse, open}) {
            b->setCursor(Qt::PointingHandCursor);
            b->setAutoDefault(false);
        }
        this->*files[i] = file;
        this->*descs[i] = desc;
        this->*clears[i] = clear;
        this->*browses[i] = browse;
        this->*opens[i] = open;
        // "Apri" follows its file name, whoever changes it.
        open->setEnabled(false);
        connect(file, &QLineEdit::textChanged, open, [open](const QString &t) { open->setEnabled(!text::isBlank(t)); });
        // The saved name is set after the connection, so a filled slot enables Apri through
        // textChanged while an empty one stays disabled.
        file->setText(text::trimmed(current.files[size_t(i)]));
        desc->setText(text::trimmed(current.descriptions[size_t(i)]));
        // The handlers take slots numbered 1 to 3, hence i + 1.
        connect(browse, &QPushButton::clicked, this, [this, i] { btnSfogliaClick(i + 1); });
        connect(open, &QPushButton::clicked, this, [this, i] { btnApriClick(i + 1); });
        connect(clear, &ClickableLabel::clicked, this, [this, i] { imgCancellaClick(i + 1); });
        // Chains the tab order through each slot as name, Sfoglia, Apri, description, continuing
        // from the previous slot; after the loop it goes on to Applica e chiudi and then Annulla.
        for (QWidget *w : {static_cast<QWidget *>(file), static_cast<QWidget *>(browse), static_cast<QWidget *>(open),
                           static_cast<QWidget *>(desc)}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    btnAnnulla = makeButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), {12, 490, 160, 32});
    btnApplica = makeButton(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), {462, 490, 160, 32});
    for (QPushButton *b : {btnAnnulla, btnApplica}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
    }
    setTabOrder(previous, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));
    ui::centreOn(this, nullptr);
}

// Maps slots 1 and 2 to their fields; any other number gives the third.
TextField *TfrmAllegaCartella::fileField(int slot) const
{
    return slot == 1 ? txtFile01 : slot == 2 ? txtFile02 : txtFile03;
}

TextField *TfrmAllegaCartella::descField(int slot) const
{
    return slot == 1 ? txtDesc01 : slot == 2 ? txtDesc02 : txtDesc03;
}

QPushButton *TfrmAllegaCartella::openButton(int slot) const
{
    return slot == 1 ? btnApri01 : slot == 2 ? btnApri02 : btnApri03;
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
#ifdef Q_OS_WIN
    const QString filter = QStringLiteral("Tutti i file (*.*)");
#else
    const QString filter = QStringLiteral("Tutti i file (*.* *)"); // "*.*" alone hides names without a dot
#endif
    const QString chosen = FileDialog::openFile(this, QStringLiteral("Selezionare il file da allegare:"), filter);
    // An empty choice leaves the slot unchanged.
    if (chosen.isEmpty())
        return;
    // The copy takes a name the card can store, so that "Apri" finds it after a reload.
    const QString name = attachments::storableName(attachments::bareName(QFileInfo(chosen).fileName()));
    // A name that reduces to nothing is not copied, and the slot keeps its name.
    if (name.isEmpty())
        return;
    // The operator must confirm before an existing attachment of the same name is overwritten.
    if (m_store.attachmentExists(name)) {
        const bool replace = MessageDialog::confirm(this, QStringLiteral(
            "Attenzione: nella cartella dei documenti allegati \u00E8 presente un file con lo stesso nome.\r\n\r\n"
            "Si vuole sovrascrivere il file esistente?"));
        // On No, or when the chosen file is that very copy, the slot names the copy as it is.
        if (!replace || m_store.isAttachment(chosen, name)) {
            fileField(slot)->setText(name);
            return;
        }
    }
    // The progress window is created on the first progress report only. Each report sets the
    // permille, so 512 of 2048 bytes gives 250, and returns false once the operator has cancelled.
    std::unique_ptr<QProgressDialog> progress;
    const attachments::Copy result = m_store.copyAttachmentIn(chosen, name, [&](qint64 done, qint64 total) {
        if (!progress)
            progress = makeProgressDialog(this, QStringLiteral(" Allega file"),
                                          QStringLiteral("Copia del file nella cartella dei documenti allegati..."), 1000);
        progress->setValue(total > 0 ? int(done * 1000 / total) : 1000);
        return !progress->wasCanceled();
    });
    // Closes the progress window before any message.
    progress.reset();
    // Only a completed copy changes the slot; a failure is reported, and any other result leaves
    // the slot as it was.
    if (result == attachments::Copy::Done)
        fileField(slot)->setText(name);
    else if (result == attachments::Copy::Failed)
        MessageDialog::error(this, attachmentCopyFailedText());
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    // Opens whatever name the slot holds, as the store resolves it.
    m_store.openAttachment(fileField(slot)->text());
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    // Only the name is cleared; the description stays, and Apri turns off now that the name is
    // blank.
    fileField(slot)->clear();
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // The caller must have put dipendenti or interventi in the hidden label; otherwise the click
    // does nothing and the dialog stays open.
    const QString mode = text::trimmed(lblMemory->text());
    if (mode != u"dipendenti" && mode != u"interventi")
        return;
    // Builds a fresh set from all three trimmed slots, replacing the card's whole set; without a
    // card the dialog still closes as accepted.
    if (m_card) {
        Attachments a;
        for (int i = 0; i < 3; ++i) {
            a.files[size_t(i)] = text::trimmed(fileField(i + 1)->text());
            a.descriptions[size_t(i)] = text::trimmed(descField(i + 1)->text());
        }
        m_card->setAttachments(a);
    }
    accept();
}

void TfrmAllegaCartella::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
