/*
 * Screen for entering and browsing intervention cards. Its absolutely placed controls are bound to
 * TSchedaIntervento fields through a binding table that setUp receives; m_card then drives new,
 * duplicate, save and navigation. Hooks fill in the current date and time on New and Duplicate,
 * and build the stored time from the hour and minute lists before a save. When the mobile or plate
 * field on an unsaved card loses focus, the archive is searched for earlier cards with that value;
 * a hint in the status bar then offers F6 or Shift+F6 to list them. On each program-triggered show
 * a new card starts with the stored operator name. On close the name is written back unless a save
 * is still running.
 */
#include "TfrmInterventi.h"

#include "desk/MapLink.h"
#include "interventions/DispatchMessage.h"
#include "interventions/GuideInterventi.h"
#include "TfrmExpInterventi.h"
#include "TfrmPendenti.h"
#include "TfrmStampaIntervento.h"
#include "TfrmTrovaInterventi.h"

#include "attachments/TfrmAllegaCartella.h"
#include "employees/TfrmTrovaDipendenti.h"
#include "common/Clock.h"
#include "common/ShellOpen.h"
#include "common/TextUtil.h"
#include "common/TfrmCalendario.h"
#include "common/TfrmGuida.h"
#include "archive/RecordFilter.h"
#include "interventions/InterventiLists.h"
#include "kit/CardScreenKit.h"
#include "kit/HintFilter.h"
#include "kit/ListOnlyCombo.h"
#include "kit/MessageDialog.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Size of the inner panel that CentredPanel keeps centred above the status bar, which is
// kStatusHeight pixels high.
constexpr QSize kPanel{994, 692};
constexpr int kStatusHeight = 24;
constexpr int kFieldHeight = 28;

// Only fields built with highlight set get this style: a pale fill, and yellow while they have the
// focus.
const QString kHighlight = QStringLiteral(
    "QLineEdit { background: #F0F8FF; border: 1px solid #87CEEB; padding: 0 3px; }"
    "QLineEdit:focus { background: #FFFF00; }");

// Builds one item for each i from 0 to count - 1, each formatted by text::twoDigits. A count of 24
// gives the hour list and 60 the minute list.
QStringList twoDigitList(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << text::twoDigits(i);
    return items;
}

QWidget *box(QWidget *parent, const QRect &r, const QString &colour)
{
    auto *w = new QFrame(parent);
    w->setGeometry(r);
    w->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 6px; }").arg(colour));
    return w;
}

// The caption ignores the mouse, so hovering or clicking reaches the widgets below it. It is 18
// pixels high and 260 wide unless a width is given.
QLabel *caption(QWidget *parent, const QString &text, int x, int y, int width = 260)
{
    auto *l = new QLabel(text, parent);
    l->setFont(QFont(QStringLiteral("Verdana"), 10));
    l->setGeometry(x, y, width, 18);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Keys that only change modifiers or lock states. dateKey lets them pass instead of opening the
// calendar.
bool isModifierOnly(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_AltGr: case Qt::Key_CapsLock: case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The fields the dispatch message needs, in the order they are checked, with the end of
// their warnings.
struct DispatchRequirement {
    TSchedaIntervento::Field field;
    const char *what;
};
// Order matters: the first blank field in this list gets the warning and the focus. The driver's
// name is not listed, although Save requires it.
constexpr DispatchRequirement kDispatchRequired[] = {
    {TSchedaIntervento::Data, "la data della segnalazione."},
    {TSchedaIntervento::Ore, "l'ora della segnalazione."},
    {TSchedaIntervento::Minuti, "i minuti dell'ora della segnalazione."},
    {TSchedaIntervento::Utente, "il nome dell'automobilista segnalatore."},
    {TSchedaIntervento::CelUte, "il numero di cellulare dell'automobilista segnalatore."},
    {TSchedaIntervento::Guasto, "il problema segnalato dall'automobilista."},
    {TSchedaIntervento::Luogo, "il luogo dell'emergenza."},
    {TSchedaIntervento::Tipo, "il veicolo da soccorrere."},
    {TSchedaIntervento::Targa, "la targa del veicolo da soccorrere."},
    {TSchedaIntervento::CelTec, "il numero di cellulare del conduttore del carroattrezzi."},
};

} // namespace

// The status bar is placed from the size set just above, at y = 713 - 24 = 689. resizeEvent moves
// it after that.
TfrmInterventi::TfrmInterventi(QWidget *parent, Store &store) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("frmInterventi"));
    setWindowTitle(QStringLiteral(" Viaranda - Gestione Interventi"));
    resize(1016, 713);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(kPanel);
    auto *centred = new CentredPanel(this, panContainer, kStatusHeight);

    panInfo = makeStatusBar(this, {0, height() - kStatusHeight, width(), kStatusHeight}, &m_statusBar);
    m_hints = new HintFilter(panInfo, this);
    m_hints->addBackground(this);
    m_hints->addBackground(panContainer);
    m_hints->addBackground(m_statusBar);
    for (QWidget *w : centred->surroundings())
        m_hints->addBackground(w);

    // buildCard reads the control pointers, so every bound control must already exist: fields,
    // commands and lblOra are created before it.
    buildDecorations();
    buildCommandBar();
    buildFields();

    lblOra = hiddenLabel(panContainer, "lblOra");
    addAttachmentLabels(panContainer);
    buildCard();
}

TfrmInterventi::~TfrmInterventi()
{
    // The fields lose the focus while the window is taken down: no hint then.
    for (TextField *f : {txtCelUte, txtTarga})
        disconnect(f, &QLineEdit::editingFinished, this, nullptr);
}

void TfrmInterventi::buildCard()
{
    using F = TSchedaIntervento;
    const QString save = QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ");
    // field, control, cleared on New, cleared on Duplicate, Save's check order, its warning
    FieldBindings table = {
        {F::Data, txtData, false, false, 1, save + QStringLiteral("la data della segnalazione.")},
        {F::Ore, txtOre, false, false, 2, save + QStringLiteral("l'ora della segnalazione.")},
        {F::Minuti, txtMinuti, false, false, 3, save + QStringLiteral("i minuti dell'ora della segnalazione.")},
        {F::Ora, lblOra, false, false, 0, {}},
        {F::Operatore, txtOperatore, false, false, 0, {}},
        {F::Utente, txtUtente, true, false, 4, save + QStringLiteral("il nome dell'automobilista che ha richiesto il soccorso stradale.")},
        {F::CelUte, txtCelUte, true, false, 5, save + QStringLiteral("il numero di cellulare dell'automobilista che ha richiesto il soccorso stradale.")},
        {F::Guasto, txtGuasto, true, false, 6, save + QStringLiteral("il problema segnalato dall'automobilista.")},
        {F::Luogo, txtLuogo, true, false, 7, save + QStringLiteral("il luogo dell'emergenza.")},
        {F::Tipo, txtTipo, true, false, 8, save + QStringLiteral("il veicolo da soccorrere.")},
        {F::Targa, txtTarga, true, false, 9, save + QStringLiteral("la targa del veicolo da soccorrere.")},
        {F::Tecnico, txtTecnico, true, false, 10, save + QStringLiteral("il nome del conduttore del carroattrezzi.")},
        {F::CelTec, txtCelTec, true, false, 11, save + QStringLiteral("il numero di cellulare del conduttore del carroattrezzi.")},
        {F::Note, txtNote, true, false, 0, {}},
        {F::Terminato, chkTerminato, true, true, 0, {}},
        {F::File01, lblFile01, true, true, 0, {}},
        {F::File02, lblFile02, true, true, 0, {}},
        {F::File03, lblFile03, true, true, 0, {}},
        {F::Desc01, lblDesc01, true, true, 0, {}},
        {F::Desc02, lblDesc02, true, true, 0, {}},
        {F::Desc03, lblDesc03, true, true, 0, {}},
    };
    CardCommands<TSchedaIntervento>::Hooks hooks;
    hooks.onNew = [this] { fillDateAndTime(); };
    hooks.onDuplicate = [this] { fillDateAndTime(); };
    // The hidden lblOra holds the time that is saved with the card: hour "09" and minute "05"
    // become "09:05".
    hooks.beforeSave = [this] {
        lblOra->setText(text::trimmed(txtOre->currentText()) + u':' + text::trimmed(txtMinuti->currentText()));
    };
    // F6 lists the mobile's earlier cards, or the plate's when the mobile has none. Shift+F6
    // always asks for the plate's cards. openRepeats does nothing when the chosen count is 0.
    addKey({QKeySequence(Qt::Key_F6), QStringLiteral("F6"), [this] { openRepeats(m_repeatMobile.count == 0); }});
    addKey({QKeySequence(Qt::SHIFT | Qt::Key_F6), QStringLiteral("Maiusc+F6"), [this] { openRepeats(true); }});
    setUp(this, lblPosizione, txtUtente, m_store, std::move(table), hooks, chkTerminato);
    // Connected after setUp and disconnected again in the destructor. checkRepeatCaller runs each
    // time editing of either field finishes.
    for (TextField *f : {txtCelUte, txtTarga})
        connect(f, &QLineEdit::editingFinished, this, &TfrmInterventi::checkRepeatCaller);
}

void TfrmInterventi::buildDecorations()
{
    // Every decoration is registered as a hint background, like the window and the panel.
    const auto background = [this](QWidget *w) { m_hints->addBackground(w); };
    auto *area = box(panContainer, {16, 80, 962, 554}, QStringLiteral("#C8D6E3"));
    background(area);
    // The three header groups are the date, time and operator areas. Each is a white tile with a
    // 48 px icon inset 11, 12 from its corner, next to a grey area for the fields.
    const struct { QRect white; const char *icon; QRect grey; } groups[] = {
        {{32, 96, 70, 73}, "icon_calendar", {106, 96, 190, 73}},
        {{314, 96, 70, 73}, "icon_clock", {388, 96, 196, 73}},
        {{600, 96, 70, 73}, "icon_operator", {674, 96, 288, 73}},
    };
    for (const auto &g : groups) {
        background(box(panContainer, g.white, QStringLiteral("white")));
        background(makePicture(panContainer, QString(), QString::fromLatin1(g.icon),
                               {g.white.x() + 11, g.white.y() + 12, 48, 48}, false));
        background(box(panContainer, g.grey, QStringLiteral("#DEDCD9")));
    }
    background(box(panContainer, {32, 184, 930, 240}, QStringLiteral("white")));
    background(makePicture(panContainer, QStringLiteral("imgTecnico"), QStringLiteral("driver"), {50, 202, 234, 204}, false));
    background(box(panContainer, {196, 434, 600, 86}, QStringLiteral("white")));
    background(box(panContainer, {32, 530, 930, 36}, QStringLiteral("white")));
    background(makePicture(panContainer, QStringLiteral("imgNote"), QStringLiteral("note_caption"), {40, 537, 60, 22}, false));
    background(makePicture(panContainer, QStringLiteral("imgPromemoria"), QStringLiteral("reminder"), {32, 576, 640, 42}, false));
    background(box(panContainer, {680, 576, 66, 42}, QStringLiteral("white")));
    background(makePicture(panContainer, QString(), QStringLiteral("icon_done"), {697, 581, 32, 32}, false));
    background(box(panContainer, {754, 576, 208, 42}, QStringLiteral("#F4A460")));
    for (const QRect &r : {QRect(18, 18, 170, 50), QRect(194, 18, 330, 50), QRect(532, 18, 250, 50),
                           QRect(789, 18, 90, 50), QRect(886, 18, 90, 50)})
        background(box(panContainer, r, QStringLiteral("white")));
}

void TfrmInterventi::buildCommandBar()
{
    // Turns a member-function pointer into a callable with no arguments that runs it on this
    // screen.
    const auto run = [this](auto click) { return [this, click] { (this->*click)(); }; };
    // name, picture, place, command, hint, key
    addCommands(panContainer, m_hints, {
        barCommand(BarCommand::New, &cmdNuovo, {24, 24, 37, 39}, run(&TfrmInterventi::cmdNuovoClick)),
        barCommand(BarCommand::Duplicate, &cmdDuplica, {64, 24, 37, 39}, run(&TfrmInterventi::cmdDuplicaClick)),
        barCommand(BarCommand::Save, &cmdSalva, {104, 24, 37, 39}, run(&TfrmInterventi::cmdSalvaClick)),
        barCommand(BarCommand::Find, &cmdTrova, {144, 24, 37, 39}, run(&TfrmInterventi::cmdTrovaClick)),
        barCommand(BarCommand::Attach, &cmdFile, {200, 28, 148, 32}, run(&TfrmInterventi::cmdFileClick)),
        barCommand(BarCommand::Print, &cmdStampa, {368, 28, 148, 32}, run(&TfrmInterventi::cmdStampaClick)),
        barCommand(BarCommand::First, &cmdPrimo, {538, 24, 37, 39}, run(&TfrmInterventi::cmdPrimoClick)),
        barCommand(BarCommand::Previous, &cmdIndietro, {580, 24, 37, 39}, run(&TfrmInterventi::cmdIndietroClick)),
        barCommand(BarCommand::Next, &cmdAvanti, {696, 24, 37, 39}, run(&TfrmInterventi::cmdAvantiClick)),
        barCommand(BarCommand::Last, &cmdUltimo, {738, 24, 37, 39}, run(&TfrmInterventi::cmdUltimoClick)),
        {&cmdEsporta, "cmdEsporta", "cmd_export", {795, 24, 37, 39}, run(&TfrmInterventi::cmdEsportaClick),
         "Esporta archivio in Excel.", "Ctrl+E", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {&cmdPendenti, "cmdPendenti", "cmd_pending", {835, 24, 37, 39}, run(&TfrmInterventi::cmdPendentiClick),
         "Visualizza il riepilogo degli interventi in corso.", "F5", QKeySequence(Qt::Key_F5)},
        barCommand(BarCommand::Guide, &cmdGuida, {892, 24, 37, 39}, run(&TfrmInterventi::cmdGuidaClick)),
        barCommand(BarCommand::Exit, &cmdEsci, {934, 24, 37, 39}, run(&TfrmInterventi::cmdEsciClick)),
        {&impData, "impData", "green_arrow", {260, 131, 22, 22}, run(&TfrmInterventi::impDataClick),
         "Importa la data dal calendario.", "F3", QKeySequence(Qt::Key_F3)},
        {&impTecnico, "impTecnico", "green_arrow", {704, 387, 22, 22}, run(&TfrmInterventi::impTecnicoClick),
         "Importa i dati dall'archivio dei tecnici.", "F2", QKeySequence(Qt::Key_F2)},
        {&impMappa, "impMappa", "map_pin", {920, 275, 22, 22}, run(&TfrmInterventi::impMappaClick),
         "Apre il luogo dell'emergenza sulla mappa.", "F4", QKeySequence(Qt::Key_F4)},
        {&btnWhatsApp, "btnWhatsApp", "whatsapp_button", {340, 444, 312, 66}, run(&TfrmInterventi::btnWhatsAppClick),
         "Invia al conduttore del carroattrezzi un messaggio di WhatsApp con la richiesta di pronto intervento.", "F9", QKeySequence(Qt::Key_F9)},
    });

    // Sits between the Previous and Next arrows. An empty text here is how checkRepeatCaller
    // recognises an unsaved card.
    lblPosizione = new QLabel(panContainer);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setGeometry(619, 34, 74, 22);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    lblPosizione->setStyleSheet(QStringLiteral("color: #1c3f63;"));
}

void TfrmInterventi::buildFields()
{
    const QFont fieldFont(QStringLiteral("Verdana"), 12, QFont::Bold);
    const struct {
        // A pointer to member, so the loop stores each new field straight into its named member.
        TextField *TfrmInterventi::*member;
        const char *name;
        const char *caption;
        QRect geometry;
        int maxLength;
        bool highlight;
    } fields[] = {
        {&TfrmInterventi::txtData, "txtData", "Data segnalazione:", {123, 128, 133, kFieldHeight}, 10, false},
        {&TfrmInterventi::txtOperatore, "txtOperatore", "Operatore:", {691, 128, 258, kFieldHeight}, 50, false},
        {&TfrmInterventi::txtUtente, "txtUtente", "Automobilista segnalatore:", {306, 216, 420, kFieldHeight}, 50, true},
        {&TfrmInterventi::txtCelUte, "txtCelUte", "Tel. cellulare:", {742, 216, 200, kFieldHeight}, 30, true},
        {&TfrmInterventi::txtGuasto, "txtGuasto", "Problema segnalato:", {306, 272, 260, kFieldHeight}, 250, true},
        {&TfrmInterventi::txtLuogo, "txtLuogo", "Luogo emergenza:", {582, 272, 332, kFieldHeight}, 250, true},
        {&TfrmInterventi::txtTipo, "txtTipo", "Veicolo da soccorrere:", {306, 328, 420, kFieldHeight}, 250, true},
        {&TfrmInterventi::txtTarga, "txtTarga", "Targa:", {742, 328, 200, kFieldHeight}, 12, true},
        {&TfrmInterventi::txtTecnico, "txtTecnico", "Conduttore carroattrezzi:", {306, 384, 392, kFieldHeight}, 50, true},
        {&TfrmInterventi::txtCelTec, "txtCelTec", "Tel. cellulare:", {742, 384, 200, kFieldHeight}, 30, true},
        {&TfrmInterventi::txtNote, "txtNote", nullptr, {106, 534, 848, kFieldHeight}, 250, true},
    };
    for (const auto &f : fields) {
        auto *field = new TextField(panContainer);
        field->setObjectName(QString::fromLatin1(f.name));
        field->setFont(fieldFont);
        field->setGeometry(f.geometry);
        field->setMaxLength(f.maxLength);
        if (f.highlight)
            field->setStyleSheet(kHighlight);
        if (f.caption)
            caption(panContainer, QString::fromUtf8(f.caption), f.geometry.x(), f.geometry.y() - 21,
                    f.geometry.width());
        this->*f.member = field;
    }
    // txtData cannot be typed into. Its key presses go through eventFilter to dateKey, and the
    // date comes from the calendar.
    txtData->setReadOnly(true);
    txtData->setAlignment(Qt::AlignCenter);
    txtData->installEventFilter(this);
    // The phone fields take digits only. The plate is trimmed and upper-cased while it is typed.
    txtCelUte->setDigitsOnly(true);
    txtCelTec->setDigitsOnly(true);
    txtTarga->setTrimWhileTyping(true);
    txtTarga->setUpperWhileTyping(true);

    const struct { ListOnlyCombo *TfrmInterventi::*member; const char *name; const char *caption; int x; int items; } lists[] = {
        {&TfrmInterventi::txtOre, "txtOre", "Ore:", 409, 24},
        {&TfrmInterventi::txtMinuti, "txtMinuti", "Minuti:", 497, 60},
    };
    for (const auto &l : lists) {
        // Both lists allow only their own items: 24 hours and 60 minutes, starting on "00".
        auto *combo = new ListOnlyCombo(twoDigitList(l.items), panContainer);
        combo->setObjectName(QString::fromLatin1(l.name));
        combo->setMaxVisibleItems(12);
        combo->setFont(fieldFont);
        combo->setGeometry(l.x, 128, 72, kFieldHeight);
        combo->setEditText(QStringLiteral("00"));
        caption(panContainer, QString::fromLatin1(l.caption), l.x, 107, 72);
        this->*l.member = combo;
    }
    auto *colon = new QLabel(QStringLiteral(":"), panContainer);
    colon->setFont(fieldFont);
    colon->setGeometry(484, 128, 10, kFieldHeight);
    colon->setAlignment(Qt::AlignCenter);

    chkTerminato = new QCheckBox(QStringLiteral("Intervento terminato"), panContainer);
    chkTerminato->setObjectName(QStringLiteral("chkTerminato"));
    chkTerminato->setGeometry(776, 586, 172, 22);
    chkTerminato->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    m_hints->addCommand(chkTerminato, QStringLiteral("Spunta questa casella per annotare che l'intervento \u00E8 stato completato."));

    // The Enter chain, which is also the Tab order.
    QWidget *order[] = {txtData, txtOre, txtMinuti, txtOperatore, txtUtente, txtCelUte, txtGuasto,
                        txtLuogo, txtTipo, txtTarga, txtTecnico, txtCelTec, txtNote, chkTerminato};
    // Each widget is chained after the one before it, giving the Tab order from txtData to
    // chkTerminato.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    txtOre->setEnterTarget(txtMinuti);
    txtMinuti->setEnterTarget(txtOperatore);
    TextField *chain[] = {txtOperatore, txtUtente, txtCelUte, txtGuasto, txtLuogo,
                          txtTipo, txtTarga, txtTecnico, txtCelTec, txtNote};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        chain[i]->setEnterTarget(chain[i + 1]);
    // Enter on the note wraps round to the date. Enter on the date is handled in dateKey, and
    // chkTerminato is not in the Enter chain.
    txtNote->setEnterTarget(txtData);
}

bool TfrmInterventi::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on txtData are handled here. Returning true swallows the key.
    if (watched == txtData && event->type() == QEvent::KeyPress)
        return dateKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool TfrmInterventi::dateKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        txtOre->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        txtData->clear();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab and Backtab pass through so the focus moves as usual.
        return false;
    default:
        break;
    }
    // The screen's command keys never get here: they run as shortcuts before any key press.
    if (isModifierOnly(event) || (event->modifiers() & Qt::ControlModifier))
        return false; // lone modifiers and Ctrl combinations (copy) keep their meaning
    // Any other key opens the calendar: typing "1" in the date field brings up the calendar
    // instead of editing the text.
    impDataClick();
    return true;
}

void TfrmInterventi::fillDateAndTime()
{
    // The time comes from Clock::now. The date text and the two-digit hour and minute go into the
    // fields that the lists and the date field show.
    const QDateTime now = Clock::now();
    txtData->setText(text::dateText(now.date()));
    txtOre->setEditText(text::twoDigits(now.time().hour()));
    txtMinuti->setEditText(text::twoDigits(now.time().minute()));
}

void TfrmInterventi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every show the program triggers starts a new card, so whatever was on screen before the
    // screen was hidden is replaced.
    if (event->spontaneous())
        return;
    txtOperatore->setText(m_store.operatorName());
    m_card->newCard();
    activateWindow();
}

void TfrmInterventi::closeEvent(QCloseEvent *event)
{
    if (m_card->busy()) {
        event->ignore(); // a save waiting for the archive finishes first
        return;
    }
    // A failure to store the operator name is reported, but the window still closes.
    if (!m_store.setOperatorName(txtOperatore->text()))
        MessageDialog::error(this, QStringLiteral(
            "Attenzione: non \u00E8 stato possibile memorizzare il nome dell'operatore nel file "
            "Segnalazioni.ini.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella "
            "di installazione del programma."));
    // The main menu comes back maximised, if this screen has one.
    if (m_mainMenu)
        ui::showMaximised(m_mainMenu);
    event->accept();
}

void TfrmInterventi::cmdEsciClick() { close(); }

void TfrmInterventi::cmdPendentiClick()
{
    TfrmPendenti window(this, this, m_store);
    window.exec();
}

void TfrmInterventi::cmdTrovaClick()
{
    TfrmTrovaInterventi window(this, this, m_store);
    window.lblMemory->setText(QStringLiteral("interventi"));
    window.exec();
}

void TfrmInterventi::cmdEsportaClick()
{
    TfrmExpInterventi window(this, m_store);
    window.exec();
}

void TfrmInterventi::cmdStampaClick()
{
    // The card is built from the screen, so unsaved changes are printed too.
    TfrmStampaIntervento window(this, cardFromScreen());
    window.exec();
}

void TfrmInterventi::cmdGuidaClick()
{
    const GuidePage page = guide::interventi();
    showGuide(this, page.title, page.text());
}

void TfrmInterventi::impDataClick()
{
    TfrmCalendario calendar(this, this);
    calendar.lblMemory->setText(QStringLiteral("data"));
    calendar.exec();
}

void TfrmInterventi::impTecnicoClick()
{
    TfrmTrovaDipendenti window(this, nullptr, this, m_store);
    window.lblMemory->setText(QStringLiteral("interventi"));
    window.exec();
}

void TfrmInterventi::impMappaClick()
{
    // An empty map address leaves a prompt in the status bar and opens nothing.
    const QString address = mapAddress(txtLuogo->text());
    if (address.isEmpty()) {
        panInfo->setText(QStringLiteral("Indicare il luogo dell'emergenza per aprirlo sulla mappa."));
        return;
    }
    TMisc::Open(address);
}

void TfrmInterventi::checkRepeatCaller()
{
    using F = TSchedaIntervento;
    // First resets the repeat to the trimmed value with a count of 0. A value shorter than
    // shortest stops there without searching: a 5-digit mobile against the minimum of 6 keeps the
    // count at 0. Otherwise the archive is searched on that one field, and the number of matching
    // lines becomes the count.
    const auto earlier = [this](F::Field field, const QString &typed, std::size_t shortest, Repeat &repeat) {
        const QString value = text::trimmed(typed);
        repeat = {value, 0};
        if (std::size_t(value.size()) < shortest)
            return;
        SearchFilters filters;
        filters[filterSlot(kSearchFields, field)] = value;
        LineList found;
        try {
            m_store.searchLines(filters, found);
        } catch (const ArchiveError &) {
            return; // a hint only: nothing to say when the archive cannot be read
        }
        repeat.count = found.size();
    };
    // Only a card being written: a saved one is itself among the earlier ones.
    const bool fresh = text::trimmed(lblPosizione->text()).isEmpty();
    // A saved card passes empty text, so both counts drop to 0 and any hint shown earlier is
    // cleared below.
    earlier(F::CelUte, fresh ? txtCelUte->text() : QString(), 6, m_repeatMobile);
    earlier(F::Targa, fresh ? txtTarga->text() : QString(), 4, m_repeatPlate);
    // cards(1) gives "1 scheda precedente" and cards(3) gives "3 schede precedenti".
    const auto cards = [](qsizetype n) {
        return n == 1 ? QStringLiteral("1 scheda precedente") : QStringLiteral("%1 schede precedenti").arg(n);
    };
    QString say;
    // With 2 mobile matches and 1 plate match, the hint names both counts and both keys. With a
    // single kind, only F6 is named, matching what F6 opens.
    if (m_repeatMobile.count > 0 && m_repeatPlate.count > 0)
        say = QStringLiteral("Cellulare gi\u00E0 in %1, targa gi\u00E0 in %2: F6 per vedere quelle del cellulare, "
                             "Maiusc+F6 quelle della targa.").arg(cards(m_repeatMobile.count), cards(m_repeatPlate.count));
    else if (m_repeatMobile.count > 0)
        say = QStringLiteral("Cellulare gi\u00E0 presente in %1: F6 per vederle.").arg(cards(m_repeatMobile.count));
    else if (m_repeatPlate.count > 0)
        say = QStringLiteral("Targa gi\u00E0 presente in %1: F6 per vederle.").arg(cards(m_repeatPlate.count));
    if (!say.isEmpty()) {
        panInfo->setText(say);
        m_repeatShown = true;
    } else if (m_repeatShown) {
        panInfo->setText(fresh ? QStringLiteral("Pronto per archiviare una nuova scheda...") : QString());
        m_repeatShown = false;
    }
}

void TfrmInterventi::openRepeats(bool plate)
{
    // The text is the trimmed value that was searched, so the finder is filled with exactly what
    // was counted.
    const Repeat &repeat = plate ? m_repeatPlate : m_repeatMobile;
    if (repeat.count == 0)
        return;
    TfrmTrovaInterventi window(this, this, m_store);
    window.lblMemory->setText(QStringLiteral("interventi"));
    (plate ? window.txtTarga : window.txtCelUte)->setText(repeat.text);
    // The zero-delay timer runs the search once exec has started its event loop, with the finder
    // already open.
    QTimer::singleShot(0, &window, &TfrmTrovaInterventi::btnCercaClick);
    window.exec();
}

void TfrmInterventi::setCallDate(const QString &dateText)
{
    txtData->setText(dateText);
}

void TfrmInterventi::setDriver(const QString &name, const QString &mobile)
{
    txtTecnico->setText(name);
    txtCelTec->setText(mobile);
}

void TfrmInterventi::btnWhatsAppClick()
{
    // Built from the screen, so unsaved values are checked and sent.
    const TSchedaIntervento card = cardFromScreen();
    for (const DispatchRequirement &r : kDispatchRequired) {
        if (text::isBlank(card[r.field])) {
            // The bound control of the first blank field is found through the card's bindings and
            // gets the focus before the warning.
            for (const FieldBinding &b : m_card->bindings())
                if (b.field == r.field)
                    b.control->setFocus(Qt::OtherFocusReason);
            MessageDialog::warning(this, QStringLiteral("Attenzione: per inviare il messaggio tramite WhatsApp \u00E8 necessario indicare ")
                                             + QString::fromUtf8(r.what));
            return;
        }
    }
    using F = TSchedaIntervento;
    // Only the fields checked above are passed; the operator and the driver's name are not part of
    // the message.
    DispatchFields f;
    f.data = card[F::Data];
    f.ore = card[F::Ore];
    f.minuti = card[F::Minuti];
    f.utente = card[F::Utente];
    f.celUte = card[F::CelUte];
    f.guasto = card[F::Guasto];
    f.luogo = card[F::Luogo];
    f.tipo = card[F::Tipo];
    f.targa = card[F::Targa];
    f.celTec = card[F::CelTec];
    // dispatchAddress builds the address from these fields, and it is opened through TMisc::Open.
    TMisc::Open(dispatchAddress(f));
}

void TfrmInterventi::resizeEvent(QResizeEvent *event)
{
    // Keeps the status bar along the bottom edge, with panInfo filling it, whatever the window's
    // size.
    m_statusBar->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
    panInfo->setGeometry(0, 0, width(), kStatusHeight);
    QWidget::resizeEvent(event);
}

void TfrmInterventi::paintEvent(QPaintEvent *)
{
    // Paints the blue-to-white gradient behind the centred panel.
    ui::paintVerticalGradient(this, QColor(0x42, 0x7A, 0xA8), Qt::white);
}

void TfrmInterventi::cmdFileClick()
{
    // Opens the attachments dialog over this screen, sharing the same store.
    TfrmAllegaCartella window(this, this, m_store);
    window.lblMemory->setText(QStringLiteral("interventi"));
    window.exec();
}
