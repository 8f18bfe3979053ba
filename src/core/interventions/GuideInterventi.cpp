/*
 * Supplies the two Italian help pages of the interventions area, one for the intervention screen
 * and one for the export window. Each is built anew on each call as a title with its paragraphs.
 * GuideBook places them second and third.
 */
#include "GuideInterventi.h"

namespace guide {

// The paragraphs explain how to record a call for roadside help, duplicate cards, import the
// driver from the employee register, send the WhatsApp message, show the open interventions, close
// an intervention by ticking its box, search, attach files, print, export, and use the keyboard
// shortcuts.
GuidePage interventi()
{
    // Several paragraphs describe behaviour that the screen must keep. The open list shows cards
    // whose "Intervento terminato" box is not ticked, which isPendingRecord reads as the stored
    // value "No". The message opens in WhatsApp Web, and a card takes up to three attachments. The
    // last paragraph lists the screen's keys, from Ctrl+N to F9, and must be kept in step with its
    // bindings.
    return {
        QStringLiteral("App Gestione Interventi"),
        {
            QStringLiteral("Questa schermata serve ad annotare le chiamate degli automobilisti che richiedono un soccorso stradale e a contattare tramite WhatsApp i conduttori dei carroattrezzi."),
            QStringLiteral("Per archiviare una nuova scheda si preme Nuovo, si compilano i campi e si preme Salva. Per modificare una scheda già archiviata la si visualizza con le frecce di scorrimento oppure con la funzione di ricerca, si apportano le modifiche e si preme Salva."),
            QStringLiteral("Il comando Duplica serve a inserire rapidamente schede simili a quella visualizzata, per esempio una nuova chiamata dello stesso automobilista: i dati restano nei campi e basta modificare quelli che cambiano prima di salvare."),
            QStringLiteral("Ogni scheda registra la data e l'ora della chiamata, l'operatore che l'ha ricevuta, l'automobilista con il suo numero di cellulare, il problema segnalato, il luogo dell'emergenza, il veicolo da soccorrere con la sua targa, il conduttore del carroattrezzi con il suo cellulare ed eventuali note."),
            QStringLiteral("Il nome e il numero di cellulare del conduttore si possono importare dall'archivio dei dipendenti con il pulsante a forma di freccia verde posto accanto al campo del conduttore."),
            QStringLiteral("Il nome dell'operatore resta memorizzato nel suo campo e non occorre digitarlo di nuovo per ogni scheda; se necessario lo si può comunque modificare a mano."),
            QStringLiteral("Dopo aver compilato e salvato la scheda, il pulsante \"Invia messaggio\" apre WhatsApp Web con un messaggio già pronto per il conduttore del carroattrezzi."),
            QStringLiteral("Il pulsante con il triangolo giallo mostra gli interventi in corso, cioè tutte le schede nelle quali la casella \"Intervento terminato\" non è spuntata."),
            QStringLiteral("Concluso il soccorso, occorre riaprire la scheda, spuntare la casella \"Intervento terminato\" e salvare: la scheda esce così dall'elenco degli interventi in corso."),
            QStringLiteral("La ricerca combina uno o più filtri contemporaneamente: per esempio tutte le chiamate di una certa data, quelle ricevute da un operatore oppure quelle affidate a un conduttore."),
            QStringLiteral("A ogni scheda si possono allegare fino a tre file di qualsiasi tipo, ciascuno con una descrizione; i file allegati si aprono in qualsiasi momento con il pulsante \"Apri\"."),
            QStringLiteral("Ogni scheda si può stampare, mentre l'intero archivio si può esportare in un file Excel leggibile da qualsiasi programma che gestisca il formato XLS."),
            QStringLiteral("Comandi da tastiera: Ctrl+N nuova scheda, Ctrl+D duplica, Ctrl+S salva, Ctrl+F trova, Ctrl+L allega file, Ctrl+P stampa, Ctrl+Inizio prima scheda, Pag\u2191 scheda precedente, Pag\u2193 scheda successiva, Ctrl+Fine ultima scheda, Ctrl+E esporta in Excel, F5 interventi in corso, F1 guida, Esc esce dalla schermata, F3 importa la data dal calendario, F2 importa il conduttore dall'archivio dei dipendenti, F4 apre il luogo dell'emergenza sulla mappa, F6 mostra le schede precedenti dello stesso cellulare (Maiusc+F6 quelle della stessa targa), F9 invia il messaggio WhatsApp. Il tasto Invio passa al campo successivo; il tasto Tab raggiunge anche i pulsanti, che si premono con Invio o con la barra spaziatrice; Esc chiude ogni finestra secondaria."),
        },
    };
}

// Explains the export: every intervention card goes into one worksheet that any program reading
// XLS can open. The file is created from the grid window's Excel icon, can be opened straight
// away, and can then be saved under another name.
GuidePage esportazione()
{
    // The page says every card is exported; writeExport does write every table row, using grid
    // edits in place of the archive values.
    return {
        QStringLiteral("Esportazione archivio interventi in Excel"),
        {
            QStringLiteral("Questa funzione esporta tutte le schede degli interventi presenti in archivio in un foglio di lavoro di Microsoft Excel, che può essere aperto da qualsiasi programma in grado di leggere i file in formato XLS."),
            QStringLiteral("Per esportare i dati, nella finestra con la griglia delle schede fare clic sull'icona di Excel: il file XLS con tutte le schede viene creato immediatamente e può essere aperto subito rispondendo sì alla domanda che segue."),
            QStringLiteral("Una volta aperto il file, l'operatore può salvarlo su disco con il nome che preferisce."),
        },
    };
}

} // namespace guide
