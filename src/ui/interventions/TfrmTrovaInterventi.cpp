#include "TfrmTrovaInterventi.h"

#include "interventions/InterventiLists.h"

#include "kit/CardLoader.h"
#include "kit/TextField.h"

#include <QLabel>

TfrmTrovaInterventi::TfrmTrovaInterventi(QWidget *owner, CardLoader *screen, Store &store)
    : SearchWindow(owner, QStringLiteral("frmTrovaInterventi"), QStringLiteral(" Trova schede interventi in archivio"),
                   QStringLiteral("towtruck"),
                   {
                       //  name            label                              column row frame
                       {"txtData", "Data segnalazione (gg/mm/aaaa):", 0, 0, "effCampo01"},
                       {"txtOperatore", "Operatore:", 1, 0, "effCampo02"},
                       {"txtUtente", "Automobilista segnalatore:", 0, 1, "effCampo09"},
                       {"txtCelUte", "Tel. cellulare:", 1, 1, "effCampo10"},
                       {"txtGuasto", "Problema segnalato:", 0, 2, "effCampo05"},
                       {"txtLuogo", "Luogo emergenza:", 1, 2, "effCampo06"},
                       {"txtTipo", "Veicolo da soccorrere:", 0, 3, "effCampo07"},
                       {"txtTarga", "Targa:", 1, 3, "effCampo08"},
                       {"txtTecnico", "Conduttore carroattrezzi:", 0, 4, "effCampo03"},
                       {"txtNote", "Note:", 1, 4, "effCampo04"},
                   },
                   QStringLiteral("Riepilogo schede interventi in archivio")),
      m_screen(screen), m_store(store)
{
    TextField **fields[] = {&txtData, &txtOperatore, &txtUtente, &txtCelUte, &txtGuasto,
                            &txtLuogo, &txtTipo, &txtTarga, &txtTecnico, &txtNote};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = panAvvio->field(i);
}

void TfrmTrovaInterventi::search(const QStringList &filters, LineList &found)
{
    SearchFilters f;
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = filters.value(qsizetype(i));
    m_store.searchLines(f, found);
}

void TfrmTrovaInterventi::handOver(qint64 position)
{
    if (m_screen && lblMemory->text() == u"interventi")
        m_screen->loadCardAt(position);
}
