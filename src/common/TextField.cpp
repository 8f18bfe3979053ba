/*
 * A line edit whose typing rules cover keys, pastes (keyboard, context menu, middle click) and
 * input-method text alike. Inserted text goes through the key checks or through pasteText.
 * normalise then trims or upper-cases the result and keeps the cursor on the same character.
 */
#include "TextField.h"

#include "TextUtil.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    // Drops are refused, since a drop would insert text without passing through pasteText.
    setAcceptDrops(false);
}

bool TextField::acceptsCharacter(QChar c) const
{
    // Control codes below 32 and DEL are never accepted, in any mode.
    if (c.unicode() < 32 || c.unicode() == 127)
        return false;
    return !m_digits || (c.unicode() >= '0' && c.unicode() <= '9');
}

void TextField::pasteText(const QString &text)
{
    QString kept;
    for (QChar c : text)
        if (acceptsCharacter(c))
            kept += c;
    if (m_limit > 0) {
        // Room counts the selection as freed, since insert replaces it: with limit 10 and a text
        // of 8 with 3 selected, 5 characters fit.
        const qsizetype room = m_limit - (this->text().size() - selectedText().size());
        kept = kept.left(qMax<qsizetype>(0, room));
    }
    if (!kept.isEmpty())
        insert(kept);
    normalise();
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_enterTarget) {
            m_enterTarget->setFocus(Qt::OtherFocusReason);
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            pasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Ctrl and Alt chords are never printable here, so shortcuts pass the limit check untouched.
    const bool printable = typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (m_digits) {
        switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
            break;
        // Any other key, Home and End included, is swallowed unless it types a digit.
        default:
            if (!printable || !acceptsCharacter(typed[0])) {
                event->accept();
                return;
            }
        }
    }
    // The new character must fit after the selection it replaces.
    if (printable && m_limit > 0 && text().size() - selectedText().size() + 1 > m_limit) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    normalise();
}

void TextField::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty()) {
        pasteText(event->commitString());
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // The action's own paste is cut off, so a menu paste goes through the same filter and
        // limit.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this,
                [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(event->globalPos());
    delete menu;
}

void TextField::mouseReleaseEvent(QMouseEvent *event)
{
    // A middle click pastes the X11 selection: it goes through the same rules as any paste.
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        // Moves the cursor under the pointer first, so the selection lands where the user clicked.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::normalise()
{
    if (!m_trim && !m_upper)
        return;
    QString t = text();
    int cursor = cursorPosition();
    if (m_upper)
        t = text::upperAscii(t);
    if (m_trim) {
        const QString trimmedText = text::trimmed(t);
        // Lead is the number of characters cut at the front, so a cursor at 3 in " AB" moves to 2.
        // When everything was blank, lead is the whole length and the cursor lands at 0.
        const qsizetype lead = trimmedText.isEmpty() ? t.size() : t.indexOf(trimmedText);
        cursor = int(qBound<qsizetype>(0, cursor - lead, trimmedText.size()));
        t = trimmedText;
    }
    // setText runs only when something changed, since it clears the undo history and moves the
    // cursor.
    if (t != text()) {
        setText(t);
        setCursorPosition(cursor);
    }
}
