#include "TextField.h"

#include "common/TextUtil.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

// Sees every edit before the field takes it and rewrites it by the field's rules.
class FieldRules : public QValidator
{
public:
    explicit FieldRules(TextField *field) : QValidator(field)
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString &t) { m_accepted = t; });
    }

    State validate(QString &input, int &pos) const override
    {
        if (programChange)
            return Acceptable;
        const QString &old = m_accepted;
        // The edit replaced old[prefix, old.size() - suffix) with input[prefix, input.size() - suffix).
        qsizetype prefix = 0;
        const qsizetype shorter = qMin(old.size(), input.size());
        while (prefix < shorter && old[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
               && old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        // A pasted tab or line break separates words: it becomes one blank, never nothing.
        inserted.replace(QLatin1String("\r\n"), QLatin1String(" "));
        QString kept;
        for (QChar c : inserted) {
            if (!digits && (c == u'\t' || c == u'\n' || c == u'\r'))
                c = u' ';
            if (accepts(c))
                kept += c;
        }
        if (limit > 0 && kept.toUcs4().size() == 1) {
            const qsizetype length = (input.left(prefix) + kept + input.right(suffix)).toUcs4().size();
            if (length > limit && length > old.toUcs4().size())
                return Invalid; // one more typed character than the field takes
        }
        QString result = input.left(prefix) + kept + input.right(suffix);
        qsizetype cursor = prefix + kept.size();
        if (upper)
            result = text::upperAscii(result);
        if (trim) {
            qsizetype lead = 0;
            while (lead < result.size() && result[lead].unicode() <= 32)
                ++lead;
            result = text::trimmed(result);
            cursor = qBound<qsizetype>(0, cursor - lead, result.size());
        }
        input = result;
        pos = int(cursor);
        return Acceptable;
    }

    bool accepts(QChar c) const
    {
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
        return !digits || (c.unicode() >= '0' && c.unicode() <= '9');
    }

    bool programChange = false;
    bool trim = false;
    bool upper = false;
    bool digits = false;
    int limit = 0;

private:
    QString m_accepted;
};

TextField::TextField(QWidget *parent) : QLineEdit(parent), m_rules(new FieldRules(this))
{
    setValidator(m_rules);
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A field left shows the beginning of a text longer than the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}

TextField::~TextField() = default;

void TextField::setTrimWhileTyping(bool on) { m_rules->trim = on; }
void TextField::setUpperWhileTyping(bool on) { m_rules->upper = on; }
void TextField::setTypingLimit(int limit) { m_rules->limit = limit; }
void TextField::setDigitsOnly(bool on) { m_rules->digits = on; }

void TextField::setText(const QString &text)
{
    m_rules->programChange = true;
    QLineEdit::setText(text);
    m_rules->programChange = false;
    // Text put in by the program (a loaded card, a picked driver) shows its beginning.
    setCursorPosition(0);
}

void TextField::pasteText(const QString &text)
{
    if (!isReadOnly())
        insert(text);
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
    if (m_rules->digits && !event->matches(QKeySequence::Paste)) {
        switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
            break;
        case Qt::Key_Escape:
            QLineEdit::keyPressEvent(event); // not for the field: the window closes on it
            return;
        default: {
            const QString typed = event->text();
            if (typed.size() != 1 || !m_rules->accepts(typed[0])) {
                event->accept(); // a cancelled key
                return;
            }
        }
        }
    }
    QLineEdit::keyPressEvent(event);
}
