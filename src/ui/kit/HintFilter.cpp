/*
 * Shows a command's hint in the status label while the pointer is over the command. It clears the
 * hint when the pointer moves over a registered background away from any command. Commands and
 * backgrounds get mouse tracking, so moves arrive without a button held. The filter never consumes
 * an event.
 */
#include "HintFilter.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

HintFilter::HintFilter(QLabel *status, QObject *parent) : QObject(parent), m_status(status) {}

void HintFilter::addCommand(QWidget *command, const QString &hint)
{
    m_hints.insert(command, hint);
    command->setMouseTracking(true);
    command->installEventFilter(this);
}

void HintFilter::addBackground(QWidget *background)
{
    m_backgrounds.insert(background);
    background->setMouseTracking(true);
    background->installEventFilter(this);
}

// Walks from the deepest child under the point up to the background. It is true if that child or
// any ancestor below the background is a registered command.
bool HintFilter::overCommand(QWidget *background, const QPoint &global) const
{
    // A pointer over a command reaches the backgrounds under it too.
    for (QWidget *child = background->childAt(background->mapFromGlobal(global));
         child && child != background; child = child->parentWidget())
        if (m_hints.contains(child))
            return true;
    return false;
}

bool HintFilter::eventFilter(QObject *watched, QEvent *event)
{
    QPoint global;
    if (event->type() == QEvent::MouseMove)
        global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    else if (event->type() == QEvent::Enter)
        global = static_cast<QEnterEvent *>(event)->globalPosition().toPoint();
    else
        return false;

    // Only moves are remembered: entering a widget comes with a move at the same point.
    const bool moved = m_pointerKnown && global != m_lastPointer;
    if (event->type() == QEvent::MouseMove) {
        m_lastPointer = global;
        m_pointerKnown = true;
    }
    if (auto hint = m_hints.constFind(watched); hint != m_hints.cend()) {
        m_status->setText(*hint);
        return false;
    }
    // The hint is cleared only by a real move over a background, never by an Enter, and never
    // while a command lies under the pointer.
    if (event->type() == QEvent::MouseMove && moved && m_backgrounds.contains(watched)
        && !overCommand(static_cast<QWidget *>(watched), global))
        m_status->clear();
    return false;
}
