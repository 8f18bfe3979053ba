/*
 * Turns an editable combo box into a pick-only field. Key presses reaching the line edit are
 * routed through the combo's own key handling, and mouse paste, context menu and drops are shut
 * off. An OnlyItems validator accepts only exact item texts. The program's own setEditText raises
 * the validator's programChange flag around its call, so any text can be put in. On focus loss,
 * text not in the list is replaced by the first item.
 */
#include "ListOnlyCombo.h"

#include "common/TextUtil.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>

class ListOnlyCombo::OnlyItems : public QValidator
{
public:
    explicit OnlyItems(ListOnlyCombo *combo) : QValidator(combo), m_combo(combo) {}
    State validate(QString &input, int &) const override
    {
        // While programChange is set, any text passes; otherwise only text that exactly matches an
        // item passes.
        if (programChange || m_combo->findText(input, Qt::MatchExactly) >= 0)
            return Acceptable;
        return Invalid;
    }
    bool programChange = false;

private:
    ListOnlyCombo *m_combo;
};

ListOnlyCombo::ListOnlyCombo(const QStringList &items, QWidget *parent)
    : QComboBox(parent), m_rule(new OnlyItems(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(items);
    lineEdit()->setValidator(m_rule);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setAcceptDrops(false);
    lineEdit()->installEventFilter(this);
}

void ListOnlyCombo::setEditText(const QString &text)
{
    // The flag is lowered again right after the call, so the bypass lasts only for this one
    // program change.
    m_rule->programChange = true;
    QComboBox::setEditText(text);
    m_rule->programChange = false;
}

void ListOnlyCombo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_enterTarget)
            m_enterTarget->setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    // F4 and Alt+Down are the only keys that open the list.
    case Qt::Key_F4:
        showPopup();
        event->accept();
        return;
    case Qt::Key_Down:
        // A plain Down is swallowed too, so the arrow keys never step the value through the list.
        if (event->modifiers() & Qt::AltModifier)
            showPopup();
        event->accept();
        return;
    case Qt::Key_Tab:
    // Tab and Shift+Tab go to the base class, so focus can still leave the field.
    case Qt::Key_Backtab:
        QComboBox::keyPressEvent(event);
        return;
    default:
        event->accept(); // the value can only be picked from the list
    }
}

bool ListOnlyCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            // The combo's own key handling decides every key for the line edit; returning true
            // stops the line edit from ever inserting the key.
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
        // No middle-click paste of the selection.
        if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)
            && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ListOnlyCombo::focusOutEvent(QFocusEvent *event)
{
    // The text is trimmed before the lookup. With items "08" and "09", a text of "07" becomes
    // "08". An empty list leaves the text as it is.
    if (findText(text::trimmed(currentText()), Qt::MatchExactly) < 0 && count() > 0)
        setEditText(itemText(0));
    QComboBox::focusOutEvent(event);
}
