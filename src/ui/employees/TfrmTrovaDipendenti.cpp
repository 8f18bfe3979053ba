/*
 * Implements the employee search window and an optional side column of driver workload. The
 * constructor gives SearchWindow ten filter rows, binds the field pointers in the order of the
 * rows, and adds a BusyModel column only when a driver receiver is given. search runs the store
 * query and refreshes BusyModel with whatever was found, even when the query fails. handOver sends
 * the chosen position to the employee screen or the intervention screen according to the hidden
 * mode label.
 */
#include "TfrmTrovaDipendenti.h"

#include "employees/EmployeeLists.h"

#include "archive/RecordFilter.h"
#include "common/TextUtil.h"
#include "kit/CardLoader.h"
#include "kit/DriverReceiver.h"
#include "kit/TextField.h"

#include "interventions/InterventiLists.h"
#include "kit/LineListModel.h"
#include "kit/ListPage.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QListView>

#include <unordered_map>

// How many pending cards name each employee found, so the operator sends a free driver. The
// name is read for the rows shown only; names compare trimmed with A-Z folded, as the searches do.
class BusyModel : public QAbstractListModel
{
public:
    // Uses the same row height as LineListModel so each busy cell lines up with its result line.
    BusyModel(QObject *parent, Store &store) : QAbstractListModel(parent), m_store(store), m_height(LineListModel::rowHeight())
    {
    }

    // Called after every search. It copies the found positions, marks every row as not read, and
    // rebuilds the per-driver counts of pending calls.
    void setFound(const LineList &found)
    {
        beginResetModel();
        m_positions.clear();
        for (qsizetype i = 0; i < found.size(); ++i)
            m_positions.push_back(found.position(i));
        // -2 marks each row as not read yet; busyAt fills it the first time the row is asked for.
        m_busy.assign(m_positions.size(), -2);
        m_pending.clear();
        m_known = false;
        try {
            LineList lines;
            std::vector<PendingCall> calls;
            // Calls with an empty driver are skipped. m_known becomes true only if this read
            // succeeds, and otherwise every row stays blank.
            m_store.pendingLines(lines, &calls);
            for (const PendingCall &call : calls)
                if (!call.driver.empty())
                    ++m_pending[call.driver];
            m_known = true;
        } catch (const ArchiveError &) {
            // Without the pending list nothing is shown beside the names.
        }
        endResetModel();
    }

    // A flat list: only the invisible root has rows.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_positions.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || std::size_t(index.row()) >= m_positions.size())
            return {};
        // Size, alignment and font are answered before busyAt, so laying out the view reads no
        // cards; only the roles below trigger a card read.
        if (role == Qt::SizeHintRole)
            return QSize(90, m_height);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::FontRole)
            return QFont(QStringLiteral("Verdana"), 9, QFont::Bold);
        const int busy = busyAt(std::size_t(index.row()));
        // Rows whose count is unknown show an empty cell.
        if (busy < 0)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // A count of 0 shows "libero"; a count of 2 shows "2 in corso".
            return busy == 0 ? QStringLiteral("libero") : QStringLiteral("%1 in corso").arg(busy);
        case Qt::ToolTipRole:
            return busy == 0 ? QStringLiteral("Nessun intervento in corso")
                             : QStringLiteral("Interventi in corso con questo conduttore: %1").arg(busy);
        case Qt::BackgroundRole:
            // Green for a free driver, amber for one with pending cards.
            return busy == 0 ? QColor(0xC8, 0xE6, 0xC9) : QColor(0xFF, 0xB3, 0x00);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        default:
            return {};
        }
    }

private:
    // Reads the row's card name once and caches the result, which is why m_busy is mutable in a
    // const model. A failed read, or pending counts that could not be loaded, leave -1, and the
    // row is not tried again until the next setFound.
    int busyAt(std::size_t row) const
    {
        if (m_busy[row] == -2) {
            m_busy[row] = -1;
            if (m_known) {
                try {
                    const QString name = m_store.readCard<TSchedaDipendente>(m_positions[row])[TSchedaDipendente::Dipendente];
                    const auto it = m_pending.find(driverKey(name));
                    // A name with no pending call counts 0. If a driver has three pending calls,
                    // the row shows "3 in corso".
                    m_busy[row] = it == m_pending.end() ? 0 : it->second;
                } catch (const ArchiveError &) {
                }
            }
        }
        return m_busy[row];
    }

    Store &m_store;
    std::vector<qint64> m_positions;
    mutable std::vector<int> m_busy; // -2 not read yet, -1 unknown
    // Keyed by the driver text as stored in the pending calls and looked up with driverKey(name).
    std::unordered_map<std::string, int> m_pending;
    bool m_known = false;
    int m_height;
};

TfrmTrovaDipendenti::TfrmTrovaDipendenti(QWidget *owner, CardLoader *employees, DriverReceiver *drivers, Store &store)
    : SearchWindow(owner, QStringLiteral("frmTrovaDipendenti"), QStringLiteral(" Trova schede dipendenti in archivio"),
                   QStringLiteral("mechanic"),
                   {
                       //  name               label                            column row frame  card field
                       {"txtDipendente", "Cognome e nome:", 0, 0, "effCampo01", TSchedaDipendente::Dipendente},
                       {"txtDataNasc", "Data di nascita (gg/mm/aaaa):", 1, 0, "effCampo02", TSchedaDipendente::DataNasc},
                       {"txtCittadinanza", "Cittadinanza:", 0, 1, "effCampo09", TSchedaDipendente::Cittadinanza},
                       {"txtLuogoNasc", "Luogo di nascita:", 1, 1, "effCampo10", TSchedaDipendente::LuogoNasc},
                       {"txtCodFisc", "Codice fiscale:", 0, 2, "effCampo05", TSchedaDipendente::CodFisc},
                       {"txtDisponibilita", "Disponibilit\u00E0:", 1, 2, "effCampo06", TSchedaDipendente::Disponibilita},
                       {"txtQualifica", "Qualifica:", 0, 3, "effCampo07", TSchedaDipendente::Qualifica},
                       {"txtReparto", "Reparto:", 1, 3, "effCampo08", TSchedaDipendente::Reparto},
                       {"txtMansioni", "Veicoli assegnati in uso:", 0, 4, "effCampo03", TSchedaDipendente::Mansioni},
                       {"txtNote", "Note:", 1, 4, "effCampo04", TSchedaDipendente::Note},
                   },
                   QStringLiteral("Riepilogo schede dipendenti in archivio")),
      m_store(store), m_employees(employees), m_drivers(drivers)
{
    // The order must match the rows given to SearchWindow above, because field(i) returns the
    // field of row i.
    TextField **fields[] = {&txtDipendente, &txtDataNasc, &txtCittadinanza, &txtLuogoNasc, &txtCodFisc,
                            &txtDisponibilita, &txtQualifica, &txtReparto, &txtMansioni, &txtNote};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = panAvvio->field(i);
    filtersFor<EmployeeFilters>(kEmployeeSearchFields, panAvvio->filtersByField()); // every row names a field the search filters
    // The busy column exists only when a driver receiver is given; otherwise m_busy stays null.
    if (m_drivers) {
        m_busy = new BusyModel(this, m_store);
        // The side column is 96 pixels wide; the tooltip text describes it.
        lstImpegni = panContainer->addSideColumn(QStringLiteral("lstImpegni"), m_busy, 96,
                                                 QStringLiteral("Interventi in corso con ciascun conduttore"));
    }
}

void TfrmTrovaDipendenti::search(const Filters &filters, LineList &found)
{
    try {
        m_store.employeeLines(filtersFor<EmployeeFilters>(kEmployeeSearchFields, filters), found);
    } catch (const ArchiveError &) {
        // Even on a failed query, the busy column is reset to whatever found holds, so it matches
        // the list. The error is then rethrown to SearchWindow.
        if (m_busy)
            m_busy->setFound(found);
        throw;
    }
    if (m_busy)
        m_busy->setFound(found);
}

void TfrmTrovaDipendenti::handOver(qint64 position)
{
    // The mode is the trimmed text of the hidden label; any other mode, or a null receiver for the
    // mode, hands over nothing.
    const QString mode = text::trimmed(lblMemory->text());
    if (mode == u"dipendenti" && m_employees) {
        m_employees->loadCardAt(position);
    } else if (mode == u"interventi" && m_drivers) {
        // The card as it is now; a position no longer there hands over nothing.
        try {
            if (position <= m_store.count(ArchiveKind::Dipendenti)) {
                const auto card = m_store.readCard<TSchedaDipendente>(position);
                // The receiver gets the trimmed name and mobile number of the card as read just
                // now.
                m_drivers->setDriver(text::trimmed(card[TSchedaDipendente::Dipendente]),
                                     text::trimmed(card[TSchedaDipendente::Cel]));
            }
        } catch (const ArchiveError &) {
        }
    }
}
