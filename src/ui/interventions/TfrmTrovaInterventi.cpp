/*
 * Finds intervention cards in the archive. The base SearchWindow is given ten filter rows, each
 * with a field name, label, grid column and row, frame and card field. The constructor then binds
 * the page's fields to the named members in table order. search turns the page's filters into the
 * store's search filters and lets the store fill the found lines. handOver loads a chosen card
 * into the screen only when lblMemory reads "interventi".
 */
#include "TfrmTrovaInterventi.h"

#include "interventions/InterventiLists.h"

#include "archive/RecordFilter.h"
#include "kit/CardLoader.h"
#include "kit/TextField.h"

#include <QLabel>

TfrmTrovaInterventi::TfrmTrovaInterventi(QWidget *owner, CardLoader *screen, Store &store)
    : SearchWindow(owner, QStringLiteral("frmTrovaInterventi"), QStringLiteral(" Trova schede interventi in archivio"),
                   QStringLiteral("towtruck"),
                   {
                       //  name            label                              column row frame  card field
                       {"txtData", "Data segnalazione (gg/mm/aaaa):", 0, 0, "effCampo01", TSchedaIntervento::Data},
                       {"txtOperatore", "Operatore:", 1, 0, "effCampo02", TSchedaIntervento::Operatore},
                       {"txtUtente", "Automobilista segnalatore:", 0, 1, "effCampo09", TSchedaIntervento::Utente},
                       {"txtCelUte", "Tel. cellulare:", 1, 1, "effCampo10", TSchedaIntervento::CelUte},
                       {"txtGuasto", "Problema segnalato:", 0, 2, "effCampo05", TSchedaIntervento::Guasto},
                       {"txtLuogo", "Luogo emergenza:", 1, 2, "effCampo06", TSchedaIntervento::Luogo},
                       {"txtTipo", "Veicolo da soccorrere:", 0, 3, "effCampo07", TSchedaIntervento::Tipo},
                       {"txtTarga", "Targa:", 1, 3, "effCampo08", TSchedaIntervento::Targa},
                       {"txtTecnico", "Conduttore carroattrezzi:", 0, 4, "effCampo03", TSchedaIntervento::Tecnico},
                       {"txtNote", "Note:", 1, 4, "effCampo04", TSchedaIntervento::Note},
                   },
                   QStringLiteral("Riepilogo schede interventi in archivio")),
      m_screen(screen), m_store(store)
{
    // The order must match the table rows, because field(i) is taken by row index; for example,
    // field(7) becomes txtTarga.
    TextField **fields[] = {&txtData, &txtOperatore, &txtUtente, &txtCelUte, &txtGuasto,
                            &txtLuogo, &txtTipo, &txtTarga, &txtTecnico, &txtNote};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = panAvvio->field(i);
    // Run once with the page's own filters and the result thrown away, so the kSearchFields
    // mapping is exercised for every row before any search.
    filtersFor<SearchFilters>(kSearchFields, panAvvio->filtersByField()); // every row names a field the search filters
}

void TfrmTrovaInterventi::search(const Filters &filters, LineList &found)
{
    // found is filled by the store from the converted filters.
    m_store.searchLines(filtersFor<SearchFilters>(kSearchFields, filters), found);
}

void TfrmTrovaInterventi::handOver(qint64 position)
{
    // With no screen, or another text in lblMemory, the chosen position is ignored.
    if (m_screen && lblMemory->text() == u"interventi")
        m_screen->loadCardAt(position);
}
