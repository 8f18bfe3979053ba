/*
 * Supplies the fixed Italian pages of the guide and the list of window screenshots with their
 * captions. Each page function returns a GuidePage built from a title and a list of paragraph
 * strings, in reading order. The texts are prose only: nothing here checks the keys, files and
 * settings they name against the rest of the program, so they must be edited by hand when those
 * change. Accented letters are written as universal character escapes.
 */
#include "GuideDesk.h"

namespace guide {

// A numbered walk through one call, from opening a new card to closing it. The step numbers are
// part of each paragraph's text, so inserting a step means renumbering the ones after it.
GuidePage ricevereUnaChiamata()
{
    // On-screen messages are quoted with escaped double quotes inside the literals.
    return {
        QStringLiteral("Ricevere una chiamata, tasto per tasto"),
        {
            QStringLiteral("1. Dal menu principale si apre la gestione degli interventi (Tab fino al pulsante INTERVENTI, poi Invio). La schermata si apre su una scheda nuova, con la data, l'ora e il nome dell'operatore gi\u00E0 compilati; il cursore \u00E8 nel campo dell'automobilista."),
            QStringLiteral("2. Mentre l'automobilista parla si scrivono il suo nome e, con Invio per passare al campo successivo, il numero di cellulare. Se lo stesso cellulare ha gi\u00E0 chiamato, la barra in basso lo dice senza interrompere (\"Cellulare gi\u00E0 presente in 2 schede precedenti\"): F6 apre quelle schede in una finestra di ricerca, Esc la richiude."),
            QStringLiteral("3. Si scrivono il problema segnalato e il luogo dell'emergenza. F4 apre il luogo sulla mappa nel browser, per capire dove si trova l'automobilista e quale mezzo \u00E8 pi\u00F9 vicino."),
            QStringLiteral("4. Si scrivono il veicolo e la targa (anche la targa gi\u00E0 vista viene segnalata nella barra in basso; Maiusc+F6 ne mostra le schede)."),
            QStringLiteral("5. F2 apre l'archivio dei dipendenti per scegliere il conduttore: Invio su Cerca elenca i dipendenti e, accanto a ciascuno, quanti interventi ha in corso (\"libero\" se nessuno). Con le frecce si sceglie un conduttore libero e con Invio il suo nome e il suo cellulare passano nella scheda."),
            QStringLiteral("6. Ctrl+S salva la scheda: compare il messaggio di conferma, che si chiude con Invio."),
            QStringLiteral("7. F9 apre WhatsApp Web con il messaggio gi\u00E0 pronto per il conduttore: basta premere Invio nella finestra di WhatsApp per inviarlo."),
            QStringLiteral("8. F5 apre il riepilogo degli interventi in corso: la nuova chiamata \u00E8 in fondo all'elenco e, accanto, si vede da quanto tempo l'automobilista aspetta. L'elenco si aggiorna da solo quando un'altra postazione salva una scheda."),
            QStringLiteral("9. A soccorso concluso si richiama la scheda (dal riepilogo con Invio sulla riga, oppure con Ctrl+F), si spunta \"Intervento terminato\" (Tab fino alla casella, poi la barra spaziatrice) e si salva con Ctrl+S: la scheda esce dal riepilogo degli interventi in corso."),
        },
    };
}

// Describes the pending-calls summary, the waiting-time colours and their per-desk thresholds, the
// count of open calls beside each employee, and the warnings for a repeated phone number or plate.
GuidePage bancoInTempoReale()
{
    // The one-hour and two-hour thresholds, and the [Attesa] keys Ambra and Rosso in minutes,
    // exist here only as text.
    return {
        QStringLiteral("Il banco in tempo reale"),
        {
            QStringLiteral("Il riepilogo degli interventi in corso resta aggiornato mentre \u00E8 aperto: una scheda salvata in questa o in un'altra postazione compare, cambia o esce dall'elenco entro pochi secondi, senza perdere la riga selezionata, la posizione dell'elenco e la ricerca in corso. La stampa riporta ci\u00F2 che l'elenco mostra."),
            QStringLiteral("Accanto a ogni riga del riepilogo \u00E8 indicato il tempo trascorso dalla chiamata, aggiornato ogni minuto: su fondo giallo dopo un'ora, su fondo rosso dopo due. Le soglie si possono cambiare per ogni postazione nel file Segnalazioni.ini, sezione [Attesa], chiavi Ambra e Rosso (in minuti). Le schede con una data o un'ora non leggibili non mostrano il tempo."),
            QStringLiteral("Nella scelta del conduttore (F2 nella scheda dell'intervento) accanto a ogni dipendente \u00E8 indicato quanti interventi in corso portano il suo nome, per affidare la chiamata a un conduttore libero."),
            QStringLiteral("Su una scheda nuova, il numero di cellulare o la targa gi\u00E0 presenti in schede precedenti sono segnalati nella barra in basso; F6 (Maiusc+F6 per la targa) mostra quelle schede."),
            QStringLiteral("F4, o il piccolo pulsante con la mappa accanto al campo del luogo, apre il luogo dell'emergenza sulla mappa nel browser."),
        },
    };
}

// Describes the daily copy and how to restore it by hand.
GuidePage copieDiSicurezza()
{
    // The figure of 14 copies is written into the text, not taken from backup::kKept. The restore
    // list names the same Segnalazioni.ini, unins000.dll, Anagrafica and Documenti_Allegati that
    // the backup copies, so a change on either side leaves the other out of date.
    return {
        QStringLiteral("Copie di sicurezza"),
        {
            QStringLiteral("Al primo avvio di ogni giornata il programma copia gli archivi, le foto dei dipendenti, i documenti allegati e le impostazioni nella cartella Backup, in una sottocartella con la data del giorno (per esempio Backup\\2026-12-13). Se la copia richiede pi\u00F9 di mezzo secondo compare una finestra con l'avanzamento. Vengono conservate le ultime 14 copie."),
            QStringLiteral("Se la copia non riesce (per esempio perch\u00E9 il disco \u00E8 pieno) il programma lo segnala una volta e si pu\u00F2 lavorare normalmente; la copia viene ritentata al successivo avvio."),
            QStringLiteral("Per ripristinare una copia: chiudere il programma in tutte le postazioni; spostare in un'altra cartella, per sicurezza, i file e le cartelle attuali (Archivio_Interventi.pro, Archivio_Dipendenti.pro, Anagrafica, Documenti_Allegati, Segnalazioni.ini, unins000.dll); copiare nella cartella del programma tutto il contenuto della cartella Backup del giorno scelto; riavviare il programma."),
            QStringLiteral("Con il database PostgreSQL (pi\u00F9 sedi) le copie di sicurezza sono quelle del server: il responsabile le fa con pg_dump e le ripristina con pg_restore."),
        },
    };
}

// Pairs each screenshot's file name, as the screenshot tool writes it, with its caption. Both
// pointers are string literals, so they stay valid for the whole run.
QList<Picture> windowPictures()
{
    // The captions are plain char literals, not QStringLiteral, and none of them has an accented
    // letter.
    return {
        {"login", "La finestra di accesso."},
        {"change_password", "Il cambio della password."},
        {"main_menu", "Il menu principale."},
        {"info", "Le informazioni sul programma."},
        {"credits", "I riconoscimenti."},
        {"guide", "La guida in linea."},
        {"interventi_loaded", "La scheda di un intervento."},
        {"calendar", "Il calendario per la data della segnalazione (F3)."},
        {"pending", "Il riepilogo degli interventi in corso, con il tempo di attesa accanto a ogni chiamata."},
        {"search_filters", "La ricerca delle schede degli interventi: i filtri."},
        {"search_results", "La ricerca delle schede degli interventi: i risultati."},
        {"attachments_filled", "I documenti allegati a una scheda."},
        {"card_print_window", "La stampa della scheda di un intervento."},
        {"export", "L'esportazione dell'archivio in Excel."},
        {"employees_wide", "La scheda di un dipendente."},
        {"employee_search_results_interventi", "La scelta del conduttore, con gli interventi in corso di ciascuno."},
        {"employee_search_filters_dipendenti", "La ricerca delle schede dei dipendenti."},
        {"slideshow_photo", "La presentazione delle schede dei dipendenti."},
        {"zoom", "La foto di un dipendente ingrandita."},
        {"webcam", "La foto da webcam."},
        {"employee_preview_window", "L'anteprima della scheda di un dipendente."},
        {"check_codfisc", "Il controllo del codice fiscale."},
        {"check_piva", "Il controllo della partita IVA."},
        {"check_iban", "Il controllo dell'IBAN."},
    };
}

} // namespace guide
