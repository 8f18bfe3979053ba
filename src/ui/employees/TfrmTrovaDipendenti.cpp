#include "TfrmTrovaDipendenti.h"

#include "employees/EmployeeLists.h"

#include "archive/RecordFilter.h"
#include "common/TextUtil.h"
#include "kit/CardLoader.h"
#include "kit/DriverReceiver.h"
#include "kit/TextField.h"

#include <QLabel>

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
    TextField **fields[] = {&txtDipendente, &txtDataNasc, &txtCittadinanza, &txtLuogoNasc, &txtCodFisc,
                            &txtDisponibilita, &txtQualifica, &txtReparto, &txtMansioni, &txtNote};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = panAvvio->field(i);
    filtersFor<EmployeeFilters>(kEmployeeSearchFields, panAvvio->filtersByField()); // every row names a field the search filters
}

void TfrmTrovaDipendenti::search(const Filters &filters, LineList &found)
{
    m_store.employeeLines(filtersFor<EmployeeFilters>(kEmployeeSearchFields, filters), found);
}

void TfrmTrovaDipendenti::handOver(qint64 position)
{
    const QString mode = text::trimmed(lblMemory->text());
    if (mode == u"dipendenti" && m_employees) {
        m_employees->loadCardAt(position);
    } else if (mode == u"interventi" && m_drivers) {
        // The card as it is now; a position no longer there hands over nothing.
        try {
            if (position <= m_store.count(ArchiveKind::Dipendenti)) {
                const auto card = m_store.readCard<TSchedaDipendente>(position);
                m_drivers->setDriver(text::trimmed(card[TSchedaDipendente::Dipendente]),
                                     text::trimmed(card[TSchedaDipendente::Cel]));
            }
        } catch (const ArchiveError &) {
        }
    }
}
