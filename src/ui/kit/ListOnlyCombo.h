#pragma once

#include <QComboBox>

class QValidator;

// An hour or minute field: its value can only be picked from its list. Typed keys, pastes
// and drops are refused; Enter moves on; F4 or Alt+Down opens the list. A value the program
// puts in that is not in the list (an old card's) stays until the field loses the focus,
// then becomes the first item.
class ListOnlyCombo : public QComboBox
{
    Q_OBJECT
public:
    ListOnlyCombo(const QStringList &items, QWidget *parent = nullptr);

    void setEnterTarget(QWidget *target) { m_enterTarget = target; }
    // The program's own value, taken as it is.
    void setEditText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class OnlyItems;
    QWidget *m_enterTarget = nullptr;
    OnlyItems *m_rule;
};
