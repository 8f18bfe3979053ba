/*
 * Supplies the text of the main menu's guide page as a title and a list of paragraphs, which
 * GuidePage::text() joins with blank lines for display.
 */
#include "GuideTexts.h"


namespace guide {

GuidePage mainMenu()
{
    // Paragraphs cover the interventions application first, then the employees application, then
    // use over a network or from a USB drive, and finally program access; their order is the order
    // shown.
    return {
        QStringLiteral("Uno sguardo a Viaranda"),
        {
            QStringLiteral("Viaranda è il software pensato per i centri di soccorso stradale che dispongono di carroattrezzi: registra le richieste di aiuto degli automobilisti in difficoltà, le trasmette tramite WhatsApp ai conduttori dei carroattrezzi e conserva l'anagrafica dei conduttori, in modo che i loro dati possano essere importati nelle schede delle richieste."),
            QStringLiteral("L'applicazione \"Gestione Interventi\" serve ad annotare le segnalazioni degli automobilisti e a contattare i conduttori dei carroattrezzi tramite WhatsApp."),
            QStringLiteral("Per creare una nuova scheda si preme il pulsante Nuovo, si compilano i campi e si preme Salva. Per modificare una scheda esistente la si richiama con le frecce di scorrimento dell'archivio oppure con la funzione di ricerca, si apportano le modifiche desiderate e si preme nuovamente Salva."),
            QStringLiteral("Il comando Duplica crea una copia della scheda visualizzata: è utile quando si deve registrare un intervento simile a uno già archiviato, perché basta modificare i soli dati che cambiano e salvare."),
            QStringLiteral("La scheda di richiesta contiene la data e l'ora della chiamata, il nome dell'operatore, il nome dell'automobilista e il suo numero di cellulare, il guasto segnalato, il luogo esatto dell'emergenza, il veicolo da soccorrere con la sua targa, il conduttore del carroattrezzi inviato con il suo numero di cellulare ed eventuali altre annotazioni."),
            QStringLiteral("Il nome e il numero di cellulare del conduttore si importano dall'archivio dei dipendenti con il pulsante a forma di freccia verde posto a destra del campo del conduttore."),
            QStringLiteral("Il nome dell'operatore resta memorizzato nel suo campo, così non occorre digitarlo di nuovo a ogni nuova scheda; rimane comunque possibile modificarlo a mano in qualsiasi momento."),
            QStringLiteral("Dopo aver compilato e salvato la scheda, il comando \"Invia messaggio\" prepara il messaggio WhatsApp per il conduttore del carroattrezzi con tutti i dati dell'intervento."),
            QStringLiteral("Il pulsante con il triangolo giallo mostra il riepilogo degli interventi in corso, cioè di tutte le schede nelle quali la casella \"Intervento terminato\" non è spuntata."),
            QStringLiteral("Concluso il soccorso, è sufficiente riaprire la scheda, spuntare la casella \"Intervento terminato\" e salvare: la scheda scompare dal riepilogo degli interventi in corso."),
            QStringLiteral("Le schede degli interventi si possono cercare applicando uno o più filtri contemporaneamente, per esempio per data, per operatore o per conduttore."),
            QStringLiteral("La funzione Allega file permette di collegare a ogni intervento fino a tre file di qualsiasi tipo, ciascuno accompagnato da una descrizione; i file allegati si possono aprire in qualsiasi momento con il comando Apri."),
            QStringLiteral("Ogni scheda si può stampare singolarmente, e l'intero archivio degli interventi si può esportare in un file Excel in formato XLS, leggibile con Open Office, Libre Office o Microsoft Office."),
            QStringLiteral("L'applicazione \"Conduttori Carroattrezzi\" raccoglie le schede dei dipendenti: dati anagrafici e recapiti, qualifica, reparto, disponibilità, veicoli assegnati, IBAN, dati dell'assunzione, retribuzione e note, oltre a una foto in formato Jpeg o Bitmap che viene ridimensionata automaticamente nella cornice di anteprima e che si può vedere a schermo intero, nelle sue dimensioni reali, con l'icona della lente d'ingrandimento."),
            QStringLiteral("L'archivio dei dipendenti costituisce anche uno storico del personale. Dalla scheda si può inviare un messaggio di posta elettronica al dipendente e si possono controllare il codice fiscale, la partita IVA e l'IBAN; il suo impiego principale resta però quello di fornire i dati dei conduttori alle schede delle richieste di soccorso."),
            QStringLiteral("Una scheda dipendente si crea e si modifica come una scheda intervento, con i comandi Nuovo e Salva. Si tenga presente che i campi riguardanti il cognome e nome del conduttore, il sesso, il numero di cellulare, la qualifica e il reparto di appartenenza sono a compilazione obbligatoria."),
            QStringLiteral("Anche per i dipendenti il comando Duplica crea una copia della scheda visualizzata, utile per inserire rapidamente schede simili."),
            QStringLiteral("La foto del dipendente si può scattare con una webcam: si preme Accendi webcam, poi Cattura foto, si importa l'immagine nella scheda e si preme Salva."),
            QStringLiteral("L'icona dello zoom mostra la foto a schermo intero. La foto si può anche salvare su disco, ritoccare con un programma di grafica e ricaricare con il comando Carica; allo stesso modo si può caricare una foto in formato Jpeg scattata con una fotocamera digitale."),
            QStringLiteral("Il pulsante Slide Show mostra in sequenza, ad intervalli di sei secondi e a schermo intero, tutte le foto dei dipendenti in archivio. Una volta visualizzata l'ultima foto archiviata, la presentazione riprende dal principio. Per uscire dalla modalità Slide Show è sufficiente fare clic su un punto qualsiasi della schermata."),
            QStringLiteral("Le schede dei dipendenti si possono cercare applicando uno o più filtri contemporaneamente, per esempio per reparto, per qualifica o per disponibilità."),
            QStringLiteral("Anche ai dipendenti la funzione Allega file permette di collegare fino a tre file, per esempio un documento d'identità o il contratto di lavoro, ciascuno con la sua descrizione; i file si aprono con il comando Apri."),
            QStringLiteral("La scheda di ciascun dipendente si può visualizzare in anteprima e stampare."),
            QStringLiteral("Il programma si può usare in una rete locale: collocando la sua cartella in una cartella condivisa, più postazioni di lavoro consultano e aggiornano gli stessi archivi."),
            QStringLiteral("Il programma funziona anche da una chiavetta USB: basta copiarvi la sua cartella. Copiare la cartella del programma è anche il modo più rapido per fare una copia di sicurezza di tutti gli archivi."),
            QStringLiteral("L'accesso al programma è protetto da una password che l'utente può cambiare tutte le volte che desidera. Per il primo accesso occorre digitare la password brolumipessavo, senza virgolette."),
            QStringLiteral("Viaranda è uno strumento semplice e completo: lo consigliamo a tutte le aziende di soccorso stradale che vogliono organizzare in modo rapido e ordinato il lavoro della centrale operativa e dei loro carroattrezzi."),
        },
    };
}

} // namespace guide
