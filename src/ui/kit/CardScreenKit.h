#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// A keyboard command of a screen: a window shortcut that also works while a field that would
// keep the key for itself (Ctrl+Home in a text field) has the focus.
struct CommandKey {
    QKeySequence keys;
    QString label;               // as the hints and the guide name it: "Ctrl+S", "Pag\u2193"
    std::function<void()> run;
};
void installCommandKeys(QWidget *screen, const QList<CommandKey> &keys);

// Tab goes from `after` through the widgets in their order.
void appendTabOrder(QWidget *after, const QList<QWidget *> &widgets);

// One command of a card screen's bar: its picture, what it does, its hint and its key.
class ClickableLabel;
class HintFilter;

struct CommandRow {
    ClickableLabel **slot;     // where the screen keeps the command
    const char *name;          // object name, as the tests and the hints know it
    const char *art;
    QRect geometry;
    std::function<void()> run;
    const char *hint;
    const char *key = nullptr; // the key as the hint and the guide name it
    QKeySequence keys = {};
};

// The commands both card screens have, each with its one hint and key: only the place (and,
// for Attach, the picture) is the screen's own.
enum class BarCommand { New, Duplicate, Save, Find, Attach, Print, First, Previous, Next, Last, Guide, Exit };
CommandRow barCommand(BarCommand which, ClickableLabel **slot, QRect place, std::function<void()> run,
                      const char *art = nullptr);

// One picture command: made on the panel, clicked by mouse, Tab, Enter or Space, its hint (with
// its key) in hints, its key added to keys. Returns the command.
QWidget *addCommand(QWidget *panel, HintFilter *hints, const CommandRow &row, QList<CommandKey> &keys);
// A hidden label holding a value (attachments, a window's mode).
QLabel *hiddenLabel(QWidget *panel, const char *name);

// A hint with its key: "Salva la scheda in archivio. (Ctrl+S)".
QString hintWithKey(const QString &hint, const QString &keyLabel);

// Keeps a panel of the design size centred in its window, above a reserved bottom strip. Where
// the window is smaller than the panel (a laptop at 150 %), the panel scrolls, and the field
// that takes the focus is scrolled into view, so every control stays reachable.
class QScrollArea;
class CentredPanel : public QObject
{
public:
    CentredPanel(QWidget *window, QWidget *panel, int bottomReserved = 0);
    // The widgets around the panel that the pointer crosses (for hints that clear there).
    QList<QWidget *> surroundings() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    QWidget *m_window;
    QWidget *m_panel;
    QScrollArea *m_scroll;
    QWidget *m_host;
    int m_bottom;
};

// The blue status bar with its white status text panInfo, spanning the given rectangle.
QLabel *makeStatusBar(QWidget *parent, const QRect &geometry, QWidget **bar = nullptr);
