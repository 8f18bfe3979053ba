/*
 * Builds the shared pieces of a card screen: the bar's picture commands with their hints and keys,
 * window shortcuts that text fields cannot swallow, the Tab order after the last field, hidden
 * value labels, a panel kept centred and scrollable in its window, and the blue status bar.
 * addCommand makes one picture from a CommandRow, usually taken from barCommand's table, and
 * appends its key to a list. installCommandKeys then turns that list into shortcuts, so it has to
 * run after every command and every field exists. CentredPanel places its panel again on each
 * window resize and scrolls the focused field into view.
 */
#include "CardScreenKit.h"

#include "HintFilter.h"
#include "Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

namespace {

// Sits on the screen's line edits and combos. Such a widget can accept ShortcutOverride for a key
// it uses itself, which stops the window shortcut. Consuming the event here means the widget never
// sees it, so it never claims a command key.
class KeepKeysForShortcuts : public QObject
{
public:
    KeepKeysForShortcuts(QObject *parent, QList<QKeySequence> keys) : QObject(parent), m_keys(std::move(keys)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The key event's combination forms a one-chord sequence, so it can only equal a
            // command key of one chord; every key in barCommand's table is one chord.
            if (m_keys.contains(QKeySequence(key->keyCombination())))
                return true; // left unaccepted, so the window's shortcut runs
        }
        return false;
    }

private:
    QList<QKeySequence> m_keys;
};

} // namespace

// Makes one shortcut per key, which calls the command's function in the screen's context. The
// filter goes only on the line edits and combos that exist at this call (findChildren), so fields
// made later keep their keys; this is why setUp calls it last. One keeper, parented to the screen,
// serves all of them.
void installCommandKeys(QWidget *screen, const QList<CommandKey> &keys)
{
    QList<QKeySequence> sequences;
    for (const CommandKey &k : keys) {
        auto *shortcut = new QShortcut(k.keys, screen);
        // The shortcut fires while any widget of the screen's window has the focus, not only the
        // screen itself.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, screen, k.run);
        sequences << k.keys;
    }
    auto *keeper = new KeepKeysForShortcuts(screen, sequences);
    for (QWidget *w : screen->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
            w->installEventFilter(keeper);
}

// Links the widgets in pairs: with after F and widgets [A, B, C] it sets F→A, A→B, B→C. An empty
// list changes nothing.
void appendTabOrder(QWidget *after, const QList<QWidget *> &widgets)
{
    for (QWidget *w : widgets) {
        QWidget::setTabOrder(after, w);
        after = w;
    }
}

QWidget *addCommand(QWidget *panel, HintFilter *hints, const CommandRow &row, QList<CommandKey> &keys)
{
    ClickableLabel *label = makePicture(panel, QString::fromLatin1(row.name), QString::fromLatin1(row.art),
                                        row.geometry, true);
    *row.slot = label;
    QObject::connect(label, &ClickableLabel::clicked, panel, row.run);
    label->setKeyboardActivation(true);
    // A row without a key gets the bare hint and adds no CommandKey, so its row.keys is never
    // used. For Save the hint becomes "Salva la scheda in archivio. (Ctrl+S)" and keys gains
    // {Ctrl+S, "Ctrl+S", run}.
    const QString key = row.key ? QString::fromUtf8(row.key) : QString();
    hints->addCommand(label, hintWithKey(QString::fromUtf8(row.hint), key));
    if (!key.isEmpty())
        keys.append({row.keys, key, row.run});
    return label;
}

// Only the slot, the place, the action and, optionally, the picture come from the caller. A null
// art keeps the table's picture.
CommandRow barCommand(BarCommand which, ClickableLabel **slot, QRect place, std::function<void()> run, const char *art)
{
    struct Shared {
        const char *name, *art, *hint, *key;
        QKeySequence keys;
    };
    static const Shared shared[] = {
        {"cmdNuovo", "cmd_new", "Prepara la schermata per l'inserimento di una nuova scheda.", "Ctrl+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"cmdDuplica", "cmd_duplicate", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti.", "Ctrl+D", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"cmdSalva", "cmd_save", "Salva la scheda in archivio.", "Ctrl+S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"cmdTrova", "cmd_find", "Trova una scheda in archivio.", "Ctrl+F", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"cmdFile", "cmd_attach", "Allega file alla scheda.", "Ctrl+L", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"cmdStampa", "cmd_print", "Stampa la scheda.", "Ctrl+P", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"cmdPrimo", "cmd_first", "Visualizza la prima scheda in archivio.", "Ctrl+Inizio", QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {"cmdIndietro", "cmd_prev", "Visualizza la scheda precedente in archivio.", "Pag\u2191", QKeySequence(Qt::Key_PageUp)},
        {"cmdAvanti", "cmd_next", "Visualizza la scheda successiva in archivio.", "Pag\u2193", QKeySequence(Qt::Key_PageDown)},
        {"cmdUltimo", "cmd_last", "Visualizza l'ultima scheda in archivio.", "Ctrl+Fine", QKeySequence(Qt::CTRL | Qt::Key_End)},
        {"cmdGuida", "cmd_guide", "Visualizza la guida.", "F1", QKeySequence(Qt::Key_F1)},
        {"cmdEsci", "cmd_exit", "Esci da questa schermata di lavoro.", "Esc", QKeySequence(Qt::Key_Escape)},
    };
    // The table is indexed by the enum's value, so its rows must keep the order and the count of
    // BarCommand's twelve values.
    const Shared &s = shared[int(which)];
    return {slot, s.name, art ? art : s.art, place, std::move(run), s.hint, s.key, s.keys};
}

QLabel *hiddenLabel(QWidget *panel, const char *name)
{
    return makeHiddenLabel(panel, QString::fromLatin1(name));
}

// An empty key label leaves the hint as it is. Otherwise " (key)" is appended: "Trova una scheda
// in archivio." with "Ctrl+F" gives "Trova una scheda in archivio. (Ctrl+F)".
QString hintWithKey(const QString &hint, const QString &keyLabel)
{
    return keyLabel.isEmpty() ? hint : hint + QStringLiteral(" (") + keyLabel + u')';
}

// The panel moves into a host widget inside a scroll area that does not resize its widget, so only
// place() sets the host's size. The object is parented to the window and is destroyed with it.
CentredPanel::CentredPanel(QWidget *window, QWidget *panel, int bottomReserved)
    : QObject(window), m_window(window), m_panel(panel), m_bottom(bottomReserved)
{
    m_scroll = new QScrollArea(window);
    m_scroll->setObjectName(QStringLiteral("scrPannello"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_host = new QWidget;
    m_host->setObjectName(QStringLiteral("panOspite"));
    m_scroll->setWidget(m_host);
    // The window's own background shows through.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_host->setAutoFillBackground(false);
    // Puts the scroll area under the window's other children, so widgets placed on the window
    // itself, such as the status bar, stay on top.
    m_scroll->lower();
    panel->setParent(m_host);
    panel->show();
    window->installEventFilter(this);
    // Every focus change in the application is checked, but only a widget inside the panel is
    // scrolled to, with a 24-pixel margin.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_panel->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, 24, 24);
    });
    // Placed once now, so the panel has its position before any resize of the window arrives.
    place();
}

QList<QWidget *> CentredPanel::surroundings() const
{
    return {m_scroll, m_scroll->viewport(), m_host};
}

// Watches only the window: each resize lays the panel out again, and the event goes on unchanged.
bool CentredPanel::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        place();
    return false;
}

void CentredPanel::place()
{
    const QSize area(m_window->width(), qMax(0, m_window->height() - m_bottom));
    m_scroll->setGeometry(QRect(QPoint(0, 0), area));
    // Where the panel fits, the host is the whole area and the panel sits in its middle; where
    // it does not, the host grows to the panel and a scroll bar appears.
    const QSize panel = m_panel->size();
    const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    // A bar on one axis takes room from the other, so the second test subtracts the bar's width.
    // Area 900×600, panel 862×620, bar 17: vertical is true, and 862 > 883 is false, so there is
    // no horizontal bar. The view is 883×600, the host is 883×620, and the panel lands at x 10, y
    // 0.
    bool vertical = panel.height() > area.height();
    bool horizontal = panel.width() > area.width();
    if (vertical && !horizontal)
        horizontal = panel.width() > area.width() - bar;
    if (horizontal && !vertical)
        vertical = panel.height() > area.height() - bar;
    const QSize view(area.width() - (vertical ? bar : 0), area.height() - (horizontal ? bar : 0));
    m_host->resize(view.expandedTo(panel));
    // The offsets are clamped at zero, so a panel larger than the host starts at its top-left
    // corner.
    m_panel->move(qMax(0, (m_host->width() - m_panel->width()) / 2), qMax(0, (m_host->height() - m_panel->height()) / 2));
}

QLabel *makeStatusBar(QWidget *parent, const QRect &geometry, QWidget **bar)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("panStatus"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral("background: #3030DD;"));
    strip->setGeometry(geometry);
    auto *panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), strip);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white; background: transparent; padding-left: 8px;"));
    panInfo->setGeometry(0, 0, geometry.width(), geometry.height());
    // The label passes mouse events through to the strip beneath it, so a hint filter on the strip
    // can clear the text. The strip is returned only when bar is not null.
    panInfo->setAttribute(Qt::WA_TransparentForMouseEvents); // the bar under it clears the hint
    if (bar)
        *bar = strip;
    return panInfo;
}
