/*
 * Screen for entering, browsing and sending intervention cards. The constructor builds a
 * fixed-size panel from tables of decorations, picture commands and fields, and wireKeys sets
 * Enter chains and shortcuts. A single eventFilter handles status-bar hints, shortcut keys, and
 * the keys of the date and the hour and minute lists. Each archive command goes through
 * withArchive, which opens the intervention archive, runs one step and closes it. The hidden
 * lblPosizione holds the 1-based position of the card shown, or stays blank for a card not yet
 * saved, and it decides whether Save appends or rewrites.
 */
#include "TfrmInterventi.h"

#include "DispatchMessage.h"

#include "archive/Archives.h"
#include "archive/OperatorSettings.h"
#include "common/Clock.h"
#include "common/GuideTexts.h"
#include "common/MessageDialog.h"
#include "common/ShellOpen.h"
#include "common/TextField.h"
#include "common/TextUtil.h"
#include "common/TfrmGuida.h"
#include "common/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>

namespace {

// Size of the central panel; resizeEvent centres it in the space above the status bar.
constexpr QSize kPanel{994, 692};
constexpr int kStatusHeight = 24;
constexpr int kFieldHeight = 28;

// Style for the fields the operator types: light blue, turning yellow while focused.
const QString kHighlight = QStringLiteral(
    "QLineEdit { background: #F0F8FF; border: 1px solid #87CEEB; padding: 0 3px; }"
    "QLineEdit:focus { background: #FFFF00; }");

QString emptyArchiveText() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }

// The items of an hour or minute list, one for each value from 0 to count-1, in text::twoDigits
// form.
QStringList twoDigitList(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << text::twoDigits(i);
    return items;
}

// A rounded, coloured rectangle drawn behind controls; callers add it to m_backgrounds so that
// pointer moves over it clear the hint.
QWidget *box(QWidget *parent, const QRect &r, const QString &colour)
{
    auto *w = new QFrame(parent);
    w->setGeometry(r);
    w->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 6px; }").arg(colour));
    return w;
}

// A caption placed above a control. It lets mouse events through to whatever lies under it.
QLabel *caption(QWidget *parent, const QString &text, int x, int y, int width = 260)
{
    auto *l = new QLabel(text, parent);
    l->setFont(QFont(QStringLiteral("Verdana"), 10));
    l->setGeometry(x, y, width, 18);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Keys that type nothing on their own; dateKey lets them pass instead of opening the calendar.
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

} // namespace

// buildFields must run before wireKeys, which links the fields into Enter chains and filters every
// line edit found under the panel.
TfrmInterventi::TfrmInterventi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInterventi"));
    setWindowTitle(QStringLiteral(" Viaranda - Gestione Interventi"));
    resize(1016, 713);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(kPanel);

    m_statusBar = new QWidget(this);
    m_statusBar->setAttribute(Qt::WA_StyledBackground);
    m_statusBar->setStyleSheet(QStringLiteral("background: #3030DD;"));
    // The status line where eventFilter shows the hint of the command under the pointer; the
    // starting text stays until the first hint or clear.
    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), m_statusBar);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white; background: transparent; padding-left: 8px;"));

    buildDecorations();
    buildCommandBar();
    buildFields();
    wireKeys();

    // Labels that are never shown, holding card values with no visible control: the hh:mm time and
    // the File01-03 and Desc01-03 values that cardFromScreen and loadCard carry.
    const struct { QLabel *TfrmInterventi::*member; const char *name; } hidden[] = {
        {&TfrmInterventi::lblOra, "lblOra"},       {&TfrmInterventi::lblFile01, "lblFile01"},
        {&TfrmInterventi::lblFile02, "lblFile02"}, {&TfrmInterventi::lblFile03, "lblFile03"},
        {&TfrmInterventi::lblDesc01, "lblDesc01"}, {&TfrmInterventi::lblDesc02, "lblDesc02"},
        {&TfrmInterventi::lblDesc03, "lblDesc03"},
    };
    for (const auto &h : hidden)
        this->*h.member = makeHiddenLabel(panContainer, QString::fromLatin1(h.name));

    // The window, the panel and the status bar join the decoration boxes as backgrounds: moving
    // over bare background clears the hint.
    m_backgrounds << this << panContainer << m_statusBar;
    for (QObject *o : m_backgrounds)
        if (auto *w = qobject_cast<QWidget *>(o)) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
}

void TfrmInterventi::buildDecorations()
{
    auto *area = box(panContainer, {16, 80, 962, 554}, QStringLiteral("#C8D6E3"));
    m_backgrounds << area;
    // Three groups for date, time and operator, each a white icon box beside a grey box behind its
    // field.
    const struct { QRect white; const char *icon; QRect grey; } groups[] = {
        {{32, 96, 70, 73}, "icon_calendar", {106, 96, 190, 73}},
        {{314, 96, 70, 73}, "icon_clock", {388, 96, 196, 73}},
        {{600, 96, 70, 73}, "icon_operator", {674, 96, 288, 73}},
    };
    for (const auto &g : groups) {
        m_backgrounds << box(panContainer, g.white, QStringLiteral("white"));
        m_backgrounds << makePicture(panContainer, QString(), QString::fromLatin1(g.icon),
                                     {g.white.x() + 11, g.white.y() + 12, 48, 48}, false);
        m_backgrounds << box(panContainer, g.grey, QStringLiteral("#DEDCD9"));
    }
    m_backgrounds << box(panContainer, {32, 184, 930, 240}, QStringLiteral("white"));
    m_backgrounds << makePicture(panContainer, QStringLiteral("imgTecnico"), QStringLiteral("driver"), {50, 202, 234, 204}, false);
    m_backgrounds << box(panContainer, {196, 434, 600, 86}, QStringLiteral("white"));
    m_backgrounds << box(panContainer, {32, 530, 930, 36}, QStringLiteral("white"));
    m_backgrounds << makePicture(panContainer, QStringLiteral("imgNote"), QStringLiteral("note_caption"), {40, 537, 60, 22}, false);
    m_backgrounds << makePicture(panContainer, QStringLiteral("imgPromemoria"), QStringLiteral("reminder"), {32, 576, 640, 42}, false);
    m_backgrounds << box(panContainer, {680, 576, 66, 42}, QStringLiteral("white"));
    m_backgrounds << makePicture(panContainer, QString(), QStringLiteral("icon_done"), {697, 581, 32, 32}, false);
    m_backgrounds << box(panContainer, {754, 576, 208, 42}, QStringLiteral("#F4A460"));
    // White boxes behind the five groups of top-bar commands.
    for (const QRect &r : {QRect(18, 18, 170, 50), QRect(194, 18, 330, 50), QRect(532, 18, 250, 50),
                           QRect(789, 18, 90, 50), QRect(886, 18, 90, 50)})
        m_backgrounds << box(panContainer, r, QStringLiteral("white"));
}

void TfrmInterventi::buildCommandBar()
{
    // One row per picture command: the member it fills, its artwork, place, click handler and
    // hint. A null handler leaves the click unconnected here.
    const struct {
        ClickableLabel *TfrmInterventi::*member;
        const char *name;
        const char *art;
        QRect geometry;
        void (TfrmInterventi::*click)();
        const char *hint;
    } commands[] = {
        {&TfrmInterventi::cmdNuovo, "cmdNuovo", "cmd_new", {24, 24, 37, 39}, &TfrmInterventi::cmdNuovoClick,
         "Prepara la schermata per l'inserimento di una nuova scheda."},
        {&TfrmInterventi::cmdDuplica, "cmdDuplica", "cmd_duplicate", {64, 24, 37, 39}, &TfrmInterventi::cmdDuplicaClick,
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {&TfrmInterventi::cmdSalva, "cmdSalva", "cmd_save", {104, 24, 37, 39}, &TfrmInterventi::cmdSalvaClick,
         "Salva la scheda in archivio."},
        {&TfrmInterventi::cmdTrova, "cmdTrova", "cmd_find", {144, 24, 37, 39}, nullptr,
         "Trova una scheda in archivio."},
        {&TfrmInterventi::cmdFile, "cmdFile", "cmd_attach", {200, 28, 148, 32}, nullptr,
         "Allega file alla scheda."},
        {&TfrmInterventi::cmdStampa, "cmdStampa", "cmd_print", {368, 28, 148, 32}, nullptr,
         "Stampa la scheda."},
        {&TfrmInterventi::cmdPrimo, "cmdPrimo", "cmd_first", {538, 24, 37, 39}, &TfrmInterventi::cmdPrimoClick,
         "Visualizza la prima scheda in archivio."},
        {&TfrmInterventi::cmdIndietro, "cmdIndietro", "cmd_prev", {580, 24, 37, 39}, &TfrmInterventi::cmdIndietroClick,
         "Visualizza la scheda precedente in archivio."},
        {&TfrmInterventi::cmdAvanti, "cmdAvanti", "cmd_next", {696, 24, 37, 39}, &TfrmInterventi::cmdAvantiClick,
         "Visualizza la scheda successiva in archivio."},
        {&TfrmInterventi::cmdUltimo, "cmdUltimo", "cmd_last", {738, 24, 37, 39}, &TfrmInterventi::cmdUltimoClick,
         "Visualizza l'ultima scheda in archivio."},
        {&TfrmInterventi::cmdEsporta, "cmdEsporta", "cmd_export", {795, 24, 37, 39}, nullptr,
         "Esporta archivio in Excel."},
        {&TfrmInterventi::cmdPendenti, "cmdPendenti", "cmd_pending", {835, 24, 37, 39}, nullptr,
         "Visualizza il riepilogo degli interventi in corso."},
        {&TfrmInterventi::cmdGuida, "cmdGuida", "cmd_guide", {892, 24, 37, 39}, &TfrmInterventi::cmdGuidaClick,
         "Visualizza la guida."},
        {&TfrmInterventi::cmdEsci, "cmdEsci", "cmd_exit", {934, 24, 37, 39}, &TfrmInterventi::cmdEsciClick,
         "Esci da questa schermata di lavoro."},
        {&TfrmInterventi::impData, "impData", "green_arrow", {260, 131, 22, 22}, &TfrmInterventi::impDataClick,
         "Importa la data dal calendario."},
        {&TfrmInterventi::impTecnico, "impTecnico", "green_arrow", {704, 387, 22, 22}, nullptr,
         "Importa i dati dall'archivio dei tecnici."},
        {&TfrmInterventi::btnWhatsApp, "btnWhatsApp", "whatsapp_button", {340, 444, 312, 66}, &TfrmInterventi::btnWhatsAppClick,
         "Invia al conduttore del carroattrezzi un messaggio di WhatsApp con la richiesta di pronto intervento."},
    };
    // Each command enters m_hints, which eventFilter uses both to show the hint and, through
    // pointerOverCommand, to tell commands apart from background.
    for (const auto &c : commands) {
        ClickableLabel *label = makePicture(panContainer, QString::fromLatin1(c.name),
                                            QString::fromLatin1(c.art), c.geometry, true);
        this->*c.member = label;
        if (c.click)
            connect(label, &ClickableLabel::clicked, this, c.click);
        m_hints.insert(label, QString::fromUtf8(c.hint));
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    // Sits between the back and forward commands and shows the card's position; blank means a card
    // not yet in the archive.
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
    // One row per text field: member, caption placed 21 pixels above it, geometry, maximum length,
    // and whether it gets the highlight style. txtNote has a null caption and gets none.
    const struct {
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
        {&TfrmInterventi::txtLuogo, "txtLuogo", "Luogo emergenza:", {582, 272, 360, kFieldHeight}, 250, true},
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
    // The date cannot be typed; dateKey turns typing into the calendar instead.
    txtData->setReadOnly(true);
    txtData->setAlignment(Qt::AlignCenter);
    txtCelUte->setDigitsOnly(true);
    txtCelTec->setDigitsOnly(true);
    txtTarga->setTrimWhileTyping(true);
    txtTarga->setUpperWhileTyping(true);

    // Hours 00-23 and minutes 00-59. The lists are editable so the value shows as text, but
    // listKey refuses typing and normaliseListField resets any value not in the list to 00.
    const struct { QComboBox *TfrmInterventi::*member; const char *name; const char *caption; int x; int items; } lists[] = {
        {&TfrmInterventi::txtOre, "txtOre", "Ore:", 409, 24},
        {&TfrmInterventi::txtMinuti, "txtMinuti", "Minuti:", 497, 60},
    };
    for (const auto &l : lists) {
        auto *combo = new QComboBox(panContainer);
        combo->setObjectName(QString::fromLatin1(l.name));
        combo->setEditable(true);
        // NoInsert: the edit never adds a new item to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(twoDigitList(l.items));
        combo->setMaxVisibleItems(12);
        combo->setFont(fieldFont);
        combo->setGeometry(l.x, 128, 72, kFieldHeight);
        // The list's own line edit is filtered for middle-click paste, and its context menu and
        // drops are off, so no text can be pasted in.
        combo->lineEdit()->setMaxLength(2);
        combo->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        combo->lineEdit()->setAcceptDrops(false);
        combo->lineEdit()->installEventFilter(this);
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
    chkTerminato->setMouseTracking(true);
    chkTerminato->installEventFilter(this);
    // The completed box has a hint like the commands, so hovering it fills the status line.
    m_hints.insert(chkTerminato, QStringLiteral("Spunta questa casella per annotare che l'intervento \u00E8 stato completato."));

    // Tab order runs top to bottom down the screen and ends at chkTerminato.
    QWidget *order[] = {txtData, txtOre, txtMinuti, txtOperatore, txtUtente, txtCelUte, txtGuasto,
                        txtLuogo, txtTipo, txtTarga, txtTecnico, txtCelTec, txtNote, chkTerminato};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TfrmInterventi::wireKeys()
{
    // Enter moves along this chain. txtNote leads back to txtData, where Enter goes to the hour
    // list (dateKey), then to minutes and to the operator (listKey), closing the loop.
    txtOperatore->setEnterTarget(txtUtente);
    txtUtente->setEnterTarget(txtCelUte);
    txtCelUte->setEnterTarget(txtGuasto);
    txtGuasto->setEnterTarget(txtLuogo);
    txtLuogo->setEnterTarget(txtTipo);
    txtTipo->setEnterTarget(txtTarga);
    txtTarga->setEnterTarget(txtTecnico);
    txtTecnico->setEnterTarget(txtCelTec);
    txtCelTec->setEnterTarget(txtNote);
    txtNote->setEnterTarget(txtData);
    for (QObject *o : {static_cast<QObject *>(txtData), static_cast<QObject *>(txtOre),
                       static_cast<QObject *>(txtMinuti)})
        o->installEventFilter(this);

    // Window shortcuts; they are also kept in m_shortcuts so eventFilter can take them back from a
    // focused field.
    const struct { QKeySequence keys; void (TfrmInterventi::*command)(); } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmInterventi::cmdSalvaClick},
        {QKeySequence(Qt::CTRL | Qt::Key_N), &TfrmInterventi::cmdNuovoClick},
        {QKeySequence(Qt::CTRL | Qt::Key_D), &TfrmInterventi::cmdDuplicaClick},
        {QKeySequence(Qt::Key_PageUp), &TfrmInterventi::cmdIndietroClick},
        {QKeySequence(Qt::Key_PageDown), &TfrmInterventi::cmdAvantiClick},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), &TfrmInterventi::cmdPrimoClick},
        {QKeySequence(Qt::CTRL | Qt::Key_End), &TfrmInterventi::cmdUltimoClick},
    };
    for (const auto &s : shortcuts) {
        auto *shortcut = new QShortcut(s.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, s.command);
        m_shortcuts << s.keys;
    }
    // The fields would keep some of these keys for themselves.
    for (QWidget *field : panContainer->findChildren<QLineEdit *>())
        field->installEventFilter(this);
    // The lists themselves are filtered too, so their KeyPress and FocusOut reach listKey and
    // normaliseListField.
    for (QWidget *field : {static_cast<QWidget *>(txtOre), static_cast<QWidget *>(txtMinuti)})
        field->installEventFilter(this);
}

// Decides whether the pointer, seen through a background widget, is really over a command. A mouse
// move gives its own position; for Enter the cursor's global position is mapped. The loop climbs
// from the deepest child at that point up to the watched widget. For example, with the pointer on
// cmdSalva over its white box, childAt gives cmdSalva, which is in m_hints, so the hint stays.
bool TfrmInterventi::pointerOverCommand(QObject *watched, QEvent *event) const
{
    if (m_hints.contains(watched))
        return true;
    // A pointer over a command reaches its backgrounds too; only bare background clears.
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    const QPoint at = event->type() == QEvent::MouseMove
        ? static_cast<QMouseEvent *>(event)->position().toPoint()
        : w->mapFromGlobal(QCursor::pos());
    for (QWidget *child = w->childAt(at); child && child != w; child = child->parentWidget())
        if (m_hints.contains(child))
            return true;
    return false;
}

// One filter for every watched widget. Returning true swallows the event; falling through lets it
// go on as usual.
bool TfrmInterventi::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        // A command shows its own hint. A background clears the line unless the pointer is in fact
        // over a command that lies on it.
        if (auto hint = m_hints.constFind(watched); hint != m_hints.cend())
            panInfo->setText(*hint);
        else if (m_backgrounds.contains(watched) && !pointerOverCommand(watched, event))
            panInfo->clear();
        break;
    case QEvent::ShortcutOverride: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Without this, a line edit or list that uses such a key itself, such as Page Up, would
        // keep it from the window's shortcut.
        if (m_shortcuts.contains(QKeySequence(key->keyCombination())))
            return true; // left unaccepted, so the window's shortcut runs
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key presses in the date and in the two lists are settled entirely by their own
        // functions, whose result decides whether the widget sees the key.
        if (watched == txtData)
            return dateKey(key);
        if (watched == txtOre || watched == txtMinuti)
            return listKey(static_cast<QComboBox *>(watched), key);
        break;
    }
    case QEvent::MouseButtonRelease:
        // No middle-click paste into the lists' text: values come from the list only.
        if ((watched == txtOre->lineEdit() || watched == txtMinuti->lineEdit())
            && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
            return true;
        break;
    case QEvent::FocusOut:
        // Leaving a list replaces a value that matches no item, such as one put in by loadCard,
        // with 00.
        if (watched == txtOre || watched == txtMinuti)
            normaliseListField(static_cast<QComboBox *>(watched));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The date is read-only and set by the calendar. Enter moves to the hour, Backspace and Delete
// empty it, and Tab keys move focus as usual.
bool TfrmInterventi::dateKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        txtOre->setFocus(Qt::OtherFocusReason);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        txtData->clear();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (isModifierOnly(event) || (event->modifiers() & Qt::ControlModifier))
        return false; // shortcuts and lone modifiers keep their meaning
    // Any other typing key opens the modal calendar and is swallowed.
    impDataClick();
    return true;
}

// Keeps the lists pick-only. Enter goes on (hours to minutes, minutes to operator), F4 or Alt+Down
// opens the list, and Tab keys move focus. Every other key, plain Up and Down included, is
// swallowed.
bool TfrmInterventi::listKey(QComboBox *combo, QKeyEvent *event)
{
    if (isEnter(event)) {
        (combo == txtOre ? static_cast<QWidget *>(txtMinuti) : txtOperatore)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_F4:
        combo->showPopup();
        return true;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier)
            combo->showPopup();
        return true;
    default:
        return true; // the value can only be picked from the list
    }
}

void TfrmInterventi::normaliseListField(QComboBox *combo)
{
    // The text is trimmed only for the exact lookup; a value that is found keeps its text
    // unchanged.
    if (combo->findText(text::trimmed(combo->currentText()), Qt::MatchExactly) < 0)
        combo->setEditText(QStringLiteral("00"));
}

// Fills date, hour and minute from Clock::now. Hour and minute use text::twoDigits, as the list
// items do, so normaliseListField keeps them.
void TfrmInterventi::fillDateAndTime()
{
    const QDateTime now = Clock::now();
    txtData->setText(text::dateText(now.date()));
    txtOre->setEditText(text::twoDigits(now.time().hour()));
    txtMinuti->setEditText(text::twoDigits(now.time().minute()));
}

// Empties every typed field except date, time and operator, plus the hidden values and the
// completed box. Clearing lblPosizione marks the screen as an unsaved card, so Save will append.
void TfrmInterventi::clearCard()
{
    for (TextField *f : {txtUtente, txtCelUte, txtGuasto, txtLuogo, txtTipo, txtTarga, txtTecnico,
                         txtCelTec, txtNote})
        f->clear();
    for (QLabel *l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    chkTerminato->setChecked(false);
    lblPosizione->clear();
}

// Date and time first, then the clearing, so a new card starts at the current time with focus on
// the first field typed by hand.
void TfrmInterventi::prepareNewCard()
{
    fillDateAndTime();
    clearCard();
    txtUtente->setFocus(Qt::OtherFocusReason);
}

// Only a show made by the program reloads the operator and starts a fresh card; a spontaneous show
// leaves the card being typed.
void TfrmInterventi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    txtOperatore->setText(OperatorSettings::readOperator());
    prepareNewCard();
    activateWindow();
}

// The operator name is saved on every close. A failure is reported but does not stop the close,
// and the main menu, when set, comes back maximised.
void TfrmInterventi::closeEvent(QCloseEvent *event)
{
    if (!OperatorSettings::writeOperator(txtOperatore->text()))
        MessageDialog::error(this, QStringLiteral(
            "Attenzione: non \u00E8 stato possibile memorizzare il nome dell'operatore nel file "
            "Segnalazioni.ini.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella "
            "di installazione del programma."));
    if (m_mainMenu)
        ui::showMaximised(m_mainMenu);
    event->accept();
}

void TfrmInterventi::cmdEsciClick()
{
    close();
}

void TfrmInterventi::cmdNuovoClick()
{
    prepareNewCard();
}

void TfrmInterventi::cmdDuplicaClick()
{
    // Duplicating needs a card that has a position. The typed fields stay, the copy gets the
    // current date and time, and the hidden values, the box and the position are cleared, so the
    // next Save appends rather than overwriting the original.
    if (text::isBlank(lblPosizione->text())) {
        MessageDialog::warning(this, QStringLiteral(
            "Attenzione: la duplicazione di una scheda pu\u00F2 avvenire soltanto dopo che questa "
            "\u00E8 stata inserita in archivio."));
        return;
    }
    fillDateAndTime();
    for (QLabel *l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    chkTerminato->setChecked(false);
    lblPosizione->clear();
    txtUtente->setFocus(Qt::OtherFocusReason);
    MessageDialog::information(this, QStringLiteral(
        "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
        "Al termine premere Salva per inserire la scheda in archivio."));
}

// Copies every screen value into a card as it stands, untrimmed; Ora comes from lblOra, which
// cmdSalvaClick sets just before calling this.
TSchedaIntervento TfrmInterventi::cardFromScreen() const
{
    TSchedaIntervento c;
    c[TSchedaIntervento::Data] = txtData->text();
    c[TSchedaIntervento::Ore] = txtOre->currentText();
    c[TSchedaIntervento::Minuti] = txtMinuti->currentText();
    c[TSchedaIntervento::Ora] = lblOra->text();
    c[TSchedaIntervento::Operatore] = txtOperatore->text();
    c[TSchedaIntervento::Utente] = txtUtente->text();
    c[TSchedaIntervento::CelUte] = txtCelUte->text();
    c[TSchedaIntervento::Guasto] = txtGuasto->text();
    c[TSchedaIntervento::Luogo] = txtLuogo->text();
    c[TSchedaIntervento::Tipo] = txtTipo->text();
    c[TSchedaIntervento::Targa] = txtTarga->text();
    c[TSchedaIntervento::Tecnico] = txtTecnico->text();
    c[TSchedaIntervento::CelTec] = txtCelTec->text();
    c[TSchedaIntervento::Note] = txtNote->text();
    c[TSchedaIntervento::Terminato] = chkTerminato->isChecked() ? yesNo::Yes : yesNo::No;
    c[TSchedaIntervento::File01] = lblFile01->text();
    c[TSchedaIntervento::File02] = lblFile02->text();
    c[TSchedaIntervento::File03] = lblFile03->text();
    c[TSchedaIntervento::Desc01] = lblDesc01->text();
    c[TSchedaIntervento::Desc02] = lblDesc02->text();
    c[TSchedaIntervento::Desc03] = lblDesc03->text();
    return c;
}

// Puts a card on screen and records its position. Hour and minute go in as stored, and a Terminato
// value that is neither Yes nor No leaves the box as it was.
void TfrmInterventi::loadCard(qint64 position, const TSchedaIntervento &c)
{
    txtData->setText(c[TSchedaIntervento::Data]);
    txtOre->setEditText(c[TSchedaIntervento::Ore]);
    txtMinuti->setEditText(c[TSchedaIntervento::Minuti]);
    lblOra->setText(c[TSchedaIntervento::Ora]);
    txtOperatore->setText(c[TSchedaIntervento::Operatore]);
    txtUtente->setText(c[TSchedaIntervento::Utente]);
    txtCelUte->setText(c[TSchedaIntervento::CelUte]);
    txtGuasto->setText(c[TSchedaIntervento::Guasto]);
    txtLuogo->setText(c[TSchedaIntervento::Luogo]);
    txtTipo->setText(c[TSchedaIntervento::Tipo]);
    txtTarga->setText(c[TSchedaIntervento::Targa]);
    txtTecnico->setText(c[TSchedaIntervento::Tecnico]);
    txtCelTec->setText(c[TSchedaIntervento::CelTec]);
    txtNote->setText(c[TSchedaIntervento::Note]);
    lblFile01->setText(c[TSchedaIntervento::File01]);
    lblFile02->setText(c[TSchedaIntervento::File02]);
    lblFile03->setText(c[TSchedaIntervento::File03]);
    lblDesc01->setText(c[TSchedaIntervento::Desc01]);
    lblDesc02->setText(c[TSchedaIntervento::Desc02]);
    lblDesc03->setText(c[TSchedaIntervento::Desc03]);
    if (c[TSchedaIntervento::Terminato] == yesNo::Yes)
        chkTerminato->setChecked(true);
    else if (c[TSchedaIntervento::Terminato] == yesNo::No)
        chkTerminato->setChecked(false);
    lblPosizione->setText(QString::number(position));
}

// Runs one archive step between open and close. command returns false to mean the archive is
// empty, and that message appears only after the archive is closed. On ArchiveError the error is
// shown instead and no empty message follows.
template <class Command>
void TfrmInterventi::withArchive(Command &&command)
{
    bool empty = false;
    try {
        InterventiArchive archive(interventiArchivePath());
        archive.open();
        empty = !command(archive);
        archive.close();
    } catch (const ArchiveError &) {
        MessageDialog::error(this, archiveErrorText());
        return;
    }
    if (empty)
        MessageDialog::information(this, emptyArchiveText());
}

// Checks fields in the order given. The first blank one gets the focus and a warning made of the
// shared prefix plus its phrase, and the check stops there.
bool TfrmInterventi::requireFilled(std::initializer_list<Required> fields, const QString &warning)
{
    for (const Required &r : fields) {
        if (text::isBlank(r.text)) {
            r.field->setFocus(Qt::OtherFocusReason);
            MessageDialog::warning(this, warning + QString::fromUtf8(r.what));
            return false;
        }
    }
    return true;
}

// Saves the screen: rewrites the card at lblPosizione if there is one, otherwise appends and shows
// the new position.
void TfrmInterventi::cmdSalvaClick()
{
    const bool complete = requireFilled({
        {txtData, txtData->text(), "la data della segnalazione."},
        {txtOre, txtOre->currentText(), "l'ora della segnalazione."},
        {txtMinuti, txtMinuti->currentText(), "i minuti dell'ora della segnalazione."},
        {txtUtente, txtUtente->text(), "il nome dell'automobilista che ha richiesto il soccorso stradale."},
        {txtCelUte, txtCelUte->text(), "il numero di cellulare dell'automobilista che ha richiesto il soccorso stradale."},
        {txtGuasto, txtGuasto->text(), "il problema segnalato dall'automobilista."},
        {txtLuogo, txtLuogo->text(), "il luogo dell'emergenza."},
        {txtTipo, txtTipo->text(), "il veicolo da soccorrere."},
        {txtTarga, txtTarga->text(), "la targa del veicolo da soccorrere."},
        {txtTecnico, txtTecnico->text(), "il nome del conduttore del carroattrezzi."},
        {txtCelTec, txtCelTec->text(), "il numero di cellulare del conduttore del carroattrezzi."},
    }, QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare "));
    if (!complete)
        return;
    // lblOra gets hh:mm before the card is built, so the stored card carries it; for example, Ore
    // 09 and Minuti 30 give 09:30.
    lblOra->setText(text::trimmed(txtOre->currentText()) + u':' + text::trimmed(txtMinuti->currentText()));
    const TSchedaIntervento card = cardFromScreen();
    // Read before the archive opens; a blank position means a new card.
    const QString stored = text::trimmed(lblPosizione->text());
    QString message;
    withArchive([&](InterventiArchive &archive) {
        if (!stored.isEmpty()) {
            archive.writeCard(stored.toLongLong(), card);
            // The position shown after a rewrite is taken back from the archive's currentIndex.
            lblPosizione->setText(QString::number(archive.currentIndex()));
            message = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
        } else {
            // append returns the new card's position; showing it turns a later Save into a rewrite
            // of this card.
            lblPosizione->setText(QString::number(archive.append(card)));
            message = QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");
        }
        return true;
    });
    // message is set only after the write has returned, so an error thrown before that leaves it
    // empty and no success note is shown.
    if (!message.isEmpty())
        MessageDialog::information(this, message);
}

void TfrmInterventi::cmdPrimoClick()
{
    withArchive([&](InterventiArchive &archive) {
        if (archive.count() == 0)
            return false;
        // Card 1 is the first; an empty archive is reported by withArchive.
        loadCard(1, archive.readCard(1));
        return true;
    });
}

void TfrmInterventi::cmdUltimoClick()
{
    withArchive([&](InterventiArchive &archive) {
        const qint64 count = archive.count();
        if (count == 0)
            return false;
        // Positions are 1-based, so the last card's position equals the count.
        loadCard(count, archive.readCard(count));
        return true;
    });
}

// From a new card, position 0, the next card is 1; at the last card nothing changes. For example,
// with a count of 5, shown 5 stays and shown 2 loads 3.
void TfrmInterventi::cmdAvantiClick()
{
    if (text::isBlank(lblPosizione->text()))
        lblPosizione->setText(QStringLiteral("0")); // a new card counts as card 0
    withArchive([&](InterventiArchive &archive) {
        const qint64 count = archive.count();
        if (count == 0) {
            // An empty archive leaves the position blank rather than the 0 set above.
            lblPosizione->clear();
            return false;
        }
        const qint64 shown = text::trimmed(lblPosizione->text()).toLongLong();
        if (shown < count)
            loadCard(shown + 1, archive.readCard(shown + 1));
        return true;
    });
}

void TfrmInterventi::cmdIndietroClick()
{
    // At card 1 nothing happens and the archive is not opened. A blank position goes to card 1;
    // otherwise it goes back one, so shown 4 loads 3.
    const QString shown = text::trimmed(lblPosizione->text());
    if (shown == u"1")
        return;
    withArchive([&](InterventiArchive &archive) {
        if (archive.count() == 0)
            return false;
        const qint64 previous = shown.isEmpty() ? 1 : shown.toLongLong() - 1;
        loadCard(previous, archive.readCard(previous));
        return true;
    });
}

void TfrmInterventi::cmdGuidaClick()
{
    const GuidePage page = guide::interventi();
    // Builds the guide page for this screen and shows it with its title.
    showGuide(this, page.title, page.text());
}

void TfrmInterventi::impDataClick()
{
    // Runs the calendar modally with "data" in its lblMemory; this method itself sets no date.
    TfrmCalendario calendar(this);
    calendar.lblMemory->setText(QStringLiteral("data"));
    calendar.exec();
}

void TfrmInterventi::setCallDate(const QString &dateText)
{
    // Sets the read-only date from outside, since dateKey keeps it from being typed.
    txtData->setText(dateText);
}

void TfrmInterventi::setDriver(const QString &name, const QString &mobile)
{
    // Fills the driver's name and mobile as given, with no check or trimming here.
    txtTecnico->setText(name);
    txtCelTec->setText(mobile);
}

void TfrmInterventi::btnWhatsAppClick()
{
    // Checks the fields the message needs, then opens the address built by dispatchAddress. Unlike
    // Save, only the driver's mobile is required, not his name, and nothing is saved.
    const bool complete = requireFilled({
        {txtData, txtData->text(), "la data della segnalazione."},
        {txtOre, txtOre->currentText(), "l'ora della segnalazione."},
        {txtMinuti, txtMinuti->currentText(), "i minuti dell'ora della segnalazione."},
        {txtUtente, txtUtente->text(), "il nome dell'automobilista segnalatore."},
        {txtCelUte, txtCelUte->text(), "il numero di cellulare dell'automobilista segnalatore."},
        {txtGuasto, txtGuasto->text(), "il problema segnalato dall'automobilista."},
        {txtLuogo, txtLuogo->text(), "il luogo dell'emergenza."},
        {txtTipo, txtTipo->text(), "il veicolo da soccorrere."},
        {txtTarga, txtTarga->text(), "la targa del veicolo da soccorrere."},
        {txtCelTec, txtCelTec->text(), "il numero di cellulare del conduttore del carroattrezzi."},
    }, QStringLiteral("Attenzione: per inviare il messaggio tramite WhatsApp \u00E8 necessario indicare "));
    if (!complete)
        return;
    DispatchFields f;
    f.data = txtData->text();
    f.ore = txtOre->currentText();
    f.minuti = txtMinuti->currentText();
    f.utente = txtUtente->text();
    f.celUte = txtCelUte->text();
    f.guasto = txtGuasto->text();
    f.luogo = txtLuogo->text();
    f.tipo = txtTipo->text();
    f.targa = txtTarga->text();
    f.celTec = txtCelTec->text();
    TMisc::Open(dispatchAddress(f));
}

// Keeps the status bar along the bottom and centres the panel in the rest, never above the top
// edge. For example, at the starting 1016x713 the panel sits at (11, 0), since (689-692)/2 = -1 is
// raised to 0.
void TfrmInterventi::resizeEvent(QResizeEvent *event)
{
    m_statusBar->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
    panInfo->setGeometry(0, 0, width(), kStatusHeight);
    const int free = height() - kStatusHeight;
    panContainer->move((width() - kPanel.width()) / 2, qMax(0, (free - kPanel.height()) / 2));
    QWidget::resizeEvent(event);
}

void TfrmInterventi::paintEvent(QPaintEvent *)
{
    // Blue-to-white gradient behind the panel.
    ui::paintVerticalGradient(this, QColor(0x42, 0x7A, 0xA8), Qt::white);
}
