#pragma once

#include "kit/FileDialog.h"
#include "kit/MessageDialog.h"

#include <QList>
#include <QStringList>

#include <QtTest>

#include <deque>

// A message that no test scripted would wait for a click nobody gives: fail loudly instead.
inline void failOnUnscriptedMessages()
{
    MessageDialog::setHandlerForTesting([](MessageDialog::Kind, const QString &text) -> bool {
        qFatal("a message box that no test expected: %s", qPrintable(text));
        return false;
    });
}

namespace detail {
inline const bool g_unscriptedMessagesFail = (failOnUnscriptedMessages(), true);
}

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
    ~MessageRecorder() { failOnUnscriptedMessages(); }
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

// Answers file dialogs from a script (an empty answer cancels) and records what was asked.
class FileDialogRecorder
{
public:
    FileDialogRecorder()
    {
        FileDialog::setHandlerForTesting([this](const FileDialog::Request &r) {
            requests.append(r);
            if (answers.empty())
                return QString();
            const QString a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~FileDialogRecorder() { FileDialog::setHandlerForTesting({}); }
    QList<FileDialog::Request> requests;
    std::deque<QString> answers;
};
