/*
 * Shows the pending interventions: a ListPage holds one line per pending card, and a WaitModel
 * beside it holds the matching call times, kept row for row with the lines. A show that is not
 * spontaneous fills the list, resets the find, starts watching the store and starts a one-minute
 * timer; a hide stops both. While the dialog is visible, a change to the Interventi archive
 * refills the list in place. The timer only re-judges the waiting times against the current clock.
 * Choosing a line loads its card into the screen and closes the dialog.
 */
#include "TfrmPendenti.h"

#include "common/Clock.h"

#include "kit/CardLoader.h"
#include "kit/LineListModel.h"
#include "kit/ListPage.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"
#include "kit/ListPrint.h"

#include <QAbstractListModel>
#include <QListView>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

// The waiting time of each line, in a column of its own beside the list (never in the line,
// so neither the find nor the print sees it).
class WaitModel : public QAbstractListModel
{
public:
    // Rows take the same height as LineListModel rows, so each waiting time sits level with its
    // line.
    explicit WaitModel(QObject *parent) : QAbstractListModel(parent), m_height(LineListModel::rowHeight())
    {
    }

    // Replaces the calls in a model reset. Thresholds and the clock are read together, so every
    // row is judged against the same instant.
    void setCalls(std::vector<PendingCall> calls)
    {
        beginResetModel();
        m_calls = std::move(calls);
        m_thresholds = waiting::thresholds();
        m_now = Clock::now();
        endResetModel();
    }

    // No reset here, unlike setCalls, so the view keeps its scroll position. Every row is
    // signalled as changed. With no calls, nothing is emitted, since index(0) to index(-1) would
    // not be a valid range.
    void refresh()
    {
        m_now = Clock::now();
        m_thresholds = waiting::thresholds();
        if (!m_calls.empty())
            emit dataChanged(index(0), index(int(m_calls.size()) - 1));
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_calls.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows past the stored calls give no data.
        if (!index.isValid() || std::size_t(index.row()) >= m_calls.size())
            return {};
        const QDateTime called = m_calls[std::size_t(index.row())].called();
        switch (role) {
        case Qt::DisplayRole:
            return waiting::text(called, m_now);
        case Qt::ToolTipRole:
            return called.isValid() ? QStringLiteral("Chiamata del ") + called.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                    : QStringLiteral("Data o ora della chiamata non leggibili");
        case Qt::BackgroundRole:
            // Only Red and Amber get a background; any other level keeps the view's default.
            switch (waiting::level(called, m_now, m_thresholds)) {
            case waiting::Level::Red:
                return QColor(0xC6, 0x28, 0x28);
            case waiting::Level::Amber:
                return QColor(0xFF, 0xB3, 0x00);
            default:
                return {};
            }
        case Qt::ForegroundRole:
            // Red rows get white text; every other level gets black.
            return waiting::level(called, m_now, m_thresholds) == waiting::Level::Red ? QColor(Qt::white)
                                                                                       : QColor(Qt::black);
        case Qt::FontRole:
            return QFont(QStringLiteral("Verdana"), 9, QFont::Bold);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::SizeHintRole:
            // The width is fixed and the height is the shared row height.
            return QSize(90, m_height);
        default:
            return {};
        }
    }

private:
    std::vector<PendingCall> m_calls;
    waiting::Thresholds m_thresholds;
    QDateTime m_now;
    int m_height;
};

// The screen may be null; choosing a line then only closes the dialog.
TfrmPendenti::TfrmPendenti(QWidget *owner, CardLoader *screen, Store &store)
    : QDialog(owner), m_screen(screen), m_store(store)
{
    setObjectName(QStringLiteral("frmPendenti"));
    setWindowTitle(QStringLiteral(" Riepilogo interventi in corso"));
    ui::makeFixedDialog(this, {862, 560});
    panContainer = new ListPage(this, QStringLiteral("warning"), QStringLiteral("RIEPILOGO INTERVENTI IN CORSO"),
                                QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"));
    connect(panContainer, &ListPage::closeRequested, this, &QDialog::reject);
    connect(panContainer, &ListPage::printRequested, this, [this] {
        printListLines(this, QStringLiteral("Riepilogo interventi in corso"), panContainer->lines());
    });
    // A position of zero or less, or no screen, loads nothing, but the dialog is still accepted.
    connect(panContainer, &ListPage::cardChosen, this, [this](qint64 position) {
        // A card that is no longer there closes the window all the same, silently.
        if (position > 0 && m_screen)
            m_screen->loadCardAt(position);
        accept();
    });

    m_waits = new WaitModel(this);
    // The side column is 96 pixels wide, holding the model's 90-pixel cells.
    lstAttesa = panContainer->addSideColumn(QStringLiteral("lstAttesa"), m_waits, 96,
                                            QStringLiteral("Tempo trascorso dalla chiamata"));

    // The timer is only created here; showEvent starts it and hideEvent stops it.
    m_minute = new QTimer(this);
    m_minute->setInterval(60 * 1000);
    connect(m_minute, &QTimer::timeout, this, &TfrmPendenti::refreshWaits);
    // The connection lasts as long as the dialog but acts only while it is visible and only for
    // the Interventi archive. fill(true) replaces the lines and keeps the list's place.
    connect(&m_store, &Store::changed, this, [this](ArchiveKind archive) {
        if (archive == ArchiveKind::Interventi && isVisible())
            fill(true);
    });
    ui::centreOn(this, nullptr);
}

// Releases a watch that showEvent took if the dialog is destroyed before being hidden, so
// watch(true) and watch(false) stay paired.
TfrmPendenti::~TfrmPendenti()
{
    if (m_watching)
        m_store.watch(false);
}

void TfrmPendenti::refreshWaits()
{
    m_waits->refresh();
}

// Reads the lines and their calls in one pass. If a refill fails, both lists stay as they were. If
// the first fill fails, whatever was read before the failure is shown.
void TfrmPendenti::fill(bool keepPlace)
{
    LineList lines;
    std::vector<PendingCall> calls;
    try {
        m_store.pendingLines(lines, &calls);
    } catch (const ArchiveError &) {
        // The lines read before the failure stay; nothing is reported. A list that follows the
        // archive keeps what it shows rather than empty itself on a passing failure.
        if (keepPlace)
            return;
    }
    // Makes the call list exactly as long as the line list, so side row i belongs to line i. Extra
    // calls are dropped and missing ones are default PendingCall values.
    calls.resize(std::size_t(lines.size()));
    m_waits->setCalls(std::move(calls));
    if (keepPlace)
        panContainer->replaceLines(std::move(lines));
    else
        panContainer->setLines(std::move(lines));
    // After a refill, the side column is scrolled to the same offset as the list.
    lstAttesa->verticalScrollBar()->setValue(panContainer->lstRecords->verticalScrollBar()->value());
}

void TfrmPendenti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. They
    // neither refill the list nor reset the find.
    if (event->spontaneous())
        return;
    fill(false);
    panContainer->resetFind();
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
    // The flag keeps the store from being asked to watch twice for one dialog.
    if (!m_watching) {
        m_watching = true;
        m_store.watch(true);
    }
    m_minute->start();
}

void TfrmPendenti::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // Once hidden, the dialog neither ticks nor follows the archive, so Store::changed causes no
    // refill.
    m_minute->stop();
    if (m_watching) {
        m_watching = false;
        m_store.watch(false);
    }
}

void TfrmPendenti::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
