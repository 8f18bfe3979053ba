#pragma once

#include "kit/MessageDialog.h"

#include <QList>
#include <QStringList>

#include <deque>

// Records every message shown and answers confirmations from a script (default: Sì).
class MessageRecorder
{
public:
    struct Message {
        MessageDialog::Kind kind;
        QString text;
    };
    MessageRecorder()
    {
        MessageDialog::setHandlerForTesting([this](MessageDialog::Kind kind, const QString &text) {
            messages.append({kind, text});
            if (answers.empty())
                return true;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~MessageRecorder() { MessageDialog::setHandlerForTesting({}); }
    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.text;
        return out;
    }
    QList<Message> messages;
    std::deque<bool> answers;
};
