#pragma once

#include "kit/FileDialog.h"
#include "kit/MessageDialog.h"
#include "kit/Printing.h"

#include <QProcess>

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

// Records what reaches the printer instead of printing.
struct PrintRecorder {
    QList<std::pair<Printing::Action, report::Prepared>> jobs;
    PrintRecorder()
    {
        Printing::setHandlerForTesting([this](Printing::Action a, const report::Prepared &r) { jobs.append({a, r}); });
    }
    ~PrintRecorder() { Printing::setHandlerForTesting({}); }
};

// The text of a PDF laid out as on the page (pdftotext -layout).
inline QString pdfText(const QByteArray &pdf, const QString &folder)
{
    const QString path = folder + QStringLiteral("/print.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Its rows, page breaks and empty rows left out.
inline QStringList pdfRows(const QString &text)
{
    QStringList rows;
    for (QString row : text.split(u'\n')) {
        row.remove(u'\f');
        if (!row.trimmed().isEmpty())
            rows << row;
    }
    return rows;
}
