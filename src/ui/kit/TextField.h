#pragma once

#include <QLineEdit>

class FieldRules;

// A text field with typing rules. The rules bind every change the user makes, whatever its
// path (keys, paste by keyboard, menu or middle click, drag and drop, input methods): they
// are applied where every edit passes, the field's validator. Text set by the program with
// setText is taken as it is.
class TextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);
    ~TextField() override;

    // After every change the text is trimmed (codes <= 32 at both ends).
    void setTrimWhileTyping(bool on);
    // After every change the ASCII letters are upper-cased.
    void setUpperWhileTyping(bool on);
    // A typed character cannot make the text longer than this (0: no limit); a paste of
    // several characters is taken whole, so an over-long paste reaches the checks.
    void setTypingLimit(int limit);
    // Only digits get in; of the keys, Backspace, Delete, Left and Right pass.
    void setDigitsOnly(bool on);
    // Enter moves the focus to this widget instead of reaching the window.
    void setEnterTarget(QWidget *target) { m_enterTarget = target; }

    // The program's own text: taken whole, without the typing rules.
    void setText(const QString &text);

    // Inserts text at the cursor as a paste would.
    void pasteText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QWidget *m_enterTarget = nullptr;
    FieldRules *m_rules;
};
