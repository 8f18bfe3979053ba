#pragma once

#include <QLineEdit>

// A text field with typing rules. The rules bind what the user types or pastes; text set by
// the program (setText) is taken as it is.
class TextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);

    // After every keystroke the text is trimmed (codes <= 32 at both ends).
    void setTrimWhileTyping(bool on) { m_trim = on; }
    // After every keystroke the ASCII letters are upper-cased.
    void setUpperWhileTyping(bool on) { m_upper = on; }
    // The user cannot make the text longer than this (0: no limit).
    void setTypingLimit(int limit) { m_limit = limit; }
    // Only digits can be typed or pasted; Backspace, Delete, Left and Right pass.
    void setDigitsOnly(bool on) { m_digits = on; }
    // Enter moves the focus to this widget instead of reaching the window.
    void setEnterTarget(QWidget *target) { m_enterTarget = target; }

    // Inserts text at the cursor as a paste would: filtered and cut to the limit.
    void pasteText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool acceptsCharacter(QChar c) const;
    void normalise();

    QWidget *m_enterTarget = nullptr;
    int m_limit = 0;
    bool m_trim = false;
    bool m_upper = false;
    bool m_digits = false;
};
