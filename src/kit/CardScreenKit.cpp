/*
 * Helpers shared by the card screens: window-wide command keys that still work while a line edit
 * or combo box has focus, chained tab order, hints that carry their key name, a panel kept centred
 * as its window resizes and a blue status strip. installCommandKeys pairs each command with a
 * QShortcut and gives one shared event filter to the edit widgets that exist when it runs, so
 * widgets added later don't get it.
 */
#include "CardScreenKit.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

namespace {

// Installed on line edits and combo boxes, it stops ShortcutOverride events for the listed key
// sequences before the widget sees them, so a widget that would claim such a key for editing
// cannot suppress the window shortcut.
class KeepKeysForShortcuts : public QObject
{
public:
    KeepKeysForShortcuts(QObject *parent, QList<QKeySequence> keys) : QObject(parent), m_keys(std::move(keys)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (m_keys.contains(QKeySequence(key->keyCombination())))
                return true; // left unaccepted, so the window's shortcut runs
        }
        return false;
    }

private:
    QList<QKeySequence> m_keys;
};

} // namespace

// Each key gets a QShortcut scoped to the whole window that runs k.run with the screen as context,
// so the connection ends when the screen is destroyed.
void installCommandKeys(QWidget *screen, const QList<CommandKey> &keys)
{
    QList<QKeySequence> sequences;
    for (const CommandKey &k : keys) {
        auto *shortcut = new QShortcut(k.keys, screen);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, screen, k.run);
        sequences << k.keys;
    }
    // One filter, owned by the screen, serves every field; findChildren searches recursively but
    // only finds children that exist now, so call this after the screen's widgets are built.
    auto *keeper = new KeepKeysForShortcuts(screen, sequences);
    for (QWidget *w : screen->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
            w->installEventFilter(keeper);
}

// Chains tab order from after through widgets in order: after A and widgets B, C give A→B→C; an
// empty list changes nothing.
void appendTabOrder(QWidget *after, const QList<QWidget *> &widgets)
{
    for (QWidget *w : widgets) {
        QWidget::setTabOrder(after, w);
        after = w;
    }
}

QString hintWithKey(const QString &hint, const QString &keyLabel)
{
    // "Salva" with "F2" gives "Salva (F2)"; an empty key label leaves the hint unchanged.
    return keyLabel.isEmpty() ? hint : hint + QStringLiteral(" (") + keyLabel + u')';
}

// Owned by the window; it places the panel once now and again on every resize of the window.
CentredPanel::CentredPanel(QWidget *window, QWidget *panel, int bottomReserved)
    : QObject(window), m_window(window), m_panel(panel), m_bottom(bottomReserved)
{
    window->installEventFilter(this);
    place();
}

bool CentredPanel::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        place();
    // Returns false so the window still handles its own resize.
    return false;
}

// Centres the panel horizontally, and vertically within the height left above bottomReserved; only
// the vertical offset is clamped at zero. With a 1016×713 window, a 995×692 panel and nothing
// reserved, the panel lands at (10, 10).
void CentredPanel::place()
{
    const int free = m_window->height() - m_bottom;
    m_panel->move((m_window->width() - m_panel->width()) / 2, qMax(0, (free - m_panel->height()) / 2));
}

// Returns the text label; the strip behind it is written to *bar only when bar is not null.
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
    panInfo->setAttribute(Qt::WA_TransparentForMouseEvents); // the bar under it clears the hint
    if (bar)
        *bar = strip;
    return panInfo;
}
