#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QWidget>

class QLabel;


// The hover hints of a window: the pointer over a command puts its hint into the status text;
// a real pointer move over the window's background clears it. Showing a window under a still
// pointer is not a move, so the text the window opens with stays until the user moves.
class HintFilter : public QObject
{
public:
    HintFilter(QLabel *status, QObject *parent);

    void addCommand(QWidget *command, const QString &hint);
    void addBackground(QWidget *background);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool overCommand(QWidget *background, const QPoint &global) const;

    QLabel *m_status;
    QHash<const QObject *, QString> m_hints;
    QSet<const QObject *> m_backgrounds;
    QPoint m_lastPointer;
    bool m_pointerKnown = false;
};
