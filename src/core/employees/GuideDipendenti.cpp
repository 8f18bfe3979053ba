/*
 * Supplies the Italian help page for the employee register screen: a title and its paragraphs,
 * built anew on each call. GuideBook puts it last among the pages.
 */
#include "GuideDipendenti.h"

namespace guide {

// The paragraphs cover what a card holds, the photo, the register's role as the source of drivers
// for intervention cards, adding, editing and duplicating cards, the webcam steps, the slide show,
// searching, attachments, printing and the keyboard shortcuts.
GuidePage dipendenti()
{
    // The text states rules that the screen must match: name, sex, mobile, qualification and
    // department are required; a duplicate starts with no photo and no attachments; a card takes
    // at most three attachments; the slide show changes photo every six seconds. The shortcut list
    // in the last paragraph must also follow the screen's key bindings. Any change to that
    // behaviour needs the matching paragraph changed too.
    return {
        QStringLiteral("App Conduttori Carroattrezzi"),
        {
            QStringLiteral("Questo registro raccoglie le schede dei dipendenti: cognome e nome, sesso, data e luogo di nascita, cittadinanza, residenza, codice fiscale, stato civile, partita IVA, titolo di studio, lingue conosciute, recapiti, qualifica, reparto, disponibilità, veicoli assegnati, IBAN, data di assunzione, retribuzione e note. La foto, in formato JPEG o Bitmap, viene adattata al riquadro di anteprima e può essere vista nelle sue dimensioni reali, a schermo intero, con l'icona della lente."),
            QStringLiteral("L'archivio è uno storico di tutti i conduttori dei carroattrezzi: dalla scheda si può inviare una e-mail al dipendente e si possono controllare il codice fiscale, la partita IVA e l'IBAN. Il suo scopo principale è fornire i conduttori alle schede degli interventi, da cui si importano nome e numero di cellulare."),
            QStringLiteral("Per inserire una nuova scheda si preme Nuovo, si compilano i campi e si preme Salva; per modificarne una la si visualizza con le frecce o con la ricerca, la si modifica e si preme Salva. Si tenga presente che i campi riguardanti il cognome e nome del conduttore, il sesso, il numero di cellulare, la qualifica e il reparto di appartenenza sono a compilazione obbligatoria."),
            QStringLiteral("Il comando Duplica prepara una nuova scheda partendo dai dati di quella visualizzata: è utile per inserire rapidamente schede simili. La copia parte senza foto e senza allegati."),
            QStringLiteral("Per scattare la foto con la webcam si apre la finestra della webcam, si preme \"Accendi webcam\", poi \"Cattura foto\", si importa la foto nella scheda con \"Importa foto in scheda\" e infine si preme Salva."),
            QStringLiteral("Una foto si può ritoccare salvandola su disco, modificandola con un programma di grafica e caricandola di nuovo nella scheda; allo stesso modo si può caricare una foto scattata con una fotocamera digitale."),
            QStringLiteral("Il pulsante Slide Show mostra in sequenza, ad intervalli di sei secondi e a schermo intero, tutte le foto dei dipendenti in archivio. Un clic sulla foto chiude la presentazione."),
            QStringLiteral("La ricerca combina uno o più filtri contemporaneamente, per esempio il reparto, la qualifica o la disponibilità."),
            QStringLiteral("A ogni scheda si possono allegare fino a tre file di qualsiasi tipo, ciascuno con una descrizione; i file allegati si aprono in qualsiasi momento con il pulsante \"Apri\"."),
            QStringLiteral("Ogni scheda si può visualizzare in anteprima di stampa oppure stampare. Comandi da tastiera: Ctrl+N nuova scheda, Ctrl+D duplica, Ctrl+S salva, Ctrl+F trova, Ctrl+L allega file, Ctrl+Maiusc+P anteprima di stampa, Ctrl+P stampa, Ctrl+Inizio prima scheda, Pag\u2191 scheda precedente, Pag\u2193 scheda successiva, Ctrl+Fine ultima scheda, F5 slide show, F1 guida, Esc esce dalla schermata, Ctrl+O carica una foto, Ctrl+Maiusc+W foto dalla webcam, Ctrl+Maiusc+S salva la foto su disco, Ctrl+Maiusc+Canc cancella la foto, F11 foto nelle dimensioni reali, F2 controlla il codice fiscale, la partita IVA o l'IBAN, oppure scrive l'e-mail, dal campo in cui si trova il cursore. Il tasto Tab raggiunge anche i pulsanti, che si premono con Invio o con la barra spaziatrice; Esc chiude ogni finestra secondaria."),
        },
    };
}

} // namespace guide
