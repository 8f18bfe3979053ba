#include "TfrmTrovaDipendenti.h"

#include "employees/EmployeeLists.h"

#include "common/TextUtil.h"
#include "kit/CardLoader.h"
#include "kit/DriverReceiver.h"
#include "kit/TextField.h"

#include <QLabel>

TfrmTrovaDipendenti::TfrmTrovaDipendenti(QWidget *owner, CardLoader *employees, DriverReceiver *drivers, Store &store)
    : SearchWindow(owner, QStringLiteral("frmTrovaDipendenti"), QStringLiteral(" Trova schede dipendenti in archivio"),
                   QStringLiteral("mechanic"),
                   {
                       //  name               label                            column row frame
                       {"txtDipendente", "Cognome e nome:", 0, 0, "effCampo01"},
                       {"txtDataNasc", "Data di nascita (gg/mm/aaaa):", 1, 0, "effCampo02"},
                       {"txtCittadinanza", "Cittadinanza:", 0, 1, "effCampo09"},
                       {"txtLuogoNasc", "Luogo di nascita:", 1, 1, "effCampo10"},
                       {"txtCodFisc", "Codice fiscale:", 0, 2, "effCampo05"},
                       {"txtDisponibilita", "Disponibilit\u00E0:", 1, 2, "effCampo06"},
                       {"txtQualifica", "Qualifica:", 0, 3, "effCampo07"},
                       {"txtReparto", "Reparto:", 1, 3, "effCampo08"},
                       {"txtMansioni", "Veicoli assegnati in uso:", 0, 4, "effCampo03"},
                       {"txtNote", "Note:", 1, 4, "effCampo04"},
                   },
                   QStringLiteral("Riepilogo schede dipendenti in archivio")),
      m_store(store), m_employees(employees), m_drivers(drivers)
{
    TextField **fields[] = {&txtDipendente, &txtDataNasc, &txtCittadinanza, &txtLuogoNasc, &txtCodFisc,
                            &txtDisponibilita, &txtQualifica, &txtReparto, &txtMansioni, &txtNote};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = panAvvio->field(i);
}

void TfrmTrovaDipendenti::search(const QStringList &filters, LineList &found)
{
    EmployeeFilters f;
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = filters.value(qsizetype(i));
    m_store.employeeLines(f, found);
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
