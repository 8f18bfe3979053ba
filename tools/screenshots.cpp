// Saves a picture of each window into a folder, for looking at them (run under xvfb-run).
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/TfrmAvvio.h"
#include "archive/Archives.h"
#include "kit/TextField.h"
#include "common/TfrmCalendario.h"
#include "interventions/TfrmInterventi.h"
#include "kit/ListOnlyCombo.h"
#include "kit/Widgets.h"
#include <QCheckBox>
#include <QComboBox>
#include "kit/MessageDialog.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "common/GuideTexts.h"
#include "common/ProgramFolder.h"
#include "common/TfrmGuida.h"
#include "common/TfrmInfo.h"
#include "common/TfrmSplash.h"

#include "interventions/TfrmPendenti.h"
#include "interventions/TfrmStampaIntervento.h"
#include "interventions/TfrmTrovaInterventi.h"
#include "kit/ListPage.h"
#include "kit/Printing.h"
#include "reports/TemplateRiepilogo.h"
#include "reports/TemplateSchedaIntervento.h"
#include "app/startup.h"
#include "attachments/TfrmAllegaCartella.h"
#include "employees/TfrmStampaDipendenti.h"
#include "employees/TfrmTrovaDipendenti.h"
#include "reports/TemplateSchedaDipendente.h"
#include "archive/PhotoFiles.h"
#include "employees/FrameSource.h"
#include "employees/TfrmDipendenti.h"
#include "employees/TfrmSlideshow_Dipendenti.h"
#include "employees/TfrmWebCam.h"
#include "employees/TfrmZoom.h"
#include "kit/PictureBox.h"
#include "interventions/TfrmExpInterventi.h"

#include <QApplication>
#include <QPainter>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <functional>

namespace {

// Shows the window and processes pending events so it is laid out and painted before grab, then
// saves it as folder/name.png.
void save(QWidget *w, const QString &folder, const QString &name)
{
    w->show();
    QApplication::processEvents();
    w->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Runs an action that opens a modal window and saves that window's picture.
void saveModal(const std::function<void()> &action, const QString &folder, const QString &name)
{
    // The timer is armed before action runs because action blocks in the modal window's own event
    // loop. The timer fires inside that loop, saves and closes the modal window, and so lets
    // action return. If no modal window is open by then, nothing is saved.
    QTimer::singleShot(200, [=] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            w->grab().save(folder + u'/' + name + QStringLiteral(".png"));
            w->close();
        }
    });
    action();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Italian as the default locale, so dates and numbers are shown as users of the program see
    // them.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(folder);
    // The program folder is the output folder, so the archives and photos written below are kept
    // next to the pictures.
    ProgramFolder::setForTesting(folder);

    TfrmAvvio menu;
    menu.showMaximized();
    save(&menu, folder, QStringLiteral("main_menu"));

    TfrmGuida guida(&menu);
    const GuidePage page = guide::mainMenu();
    guida.setTopic(page.title, page.text());
    save(&guida, folder, QStringLiteral("guide"));

    TfrmInfo info(&menu);
    save(&info, folder, QStringLiteral("info"));

    TfrmSplash splash(&menu);
    save(&splash, folder, QStringLiteral("credits"));
    TfrmCodFisc codFisc(&menu, QStringLiteral("MRTMTT25D09F205Z"));
    save(&codFisc, folder, QStringLiteral("check_codfisc"));
    TfrmIban iban(&menu, QStringLiteral("IT60X0542811101000000123456"));
    save(&iban, folder, QStringLiteral("check_iban"));
    TfrmPartitaIva piva(&menu, QStringLiteral("12345670637"));
    save(&piva, folder, QStringLiteral("check_piva"));

    TfrmPassword login;
    login.txtPassword->setText(QStringLiteral("segreto"));
    save(&login, folder, QStringLiteral("login"));
    // Making the window active and focusing the field gives the second picture its focused look.
    QApplication::setActiveWindow(&login);
    login.txtPassword->setFocus();
    save(&login, folder, QStringLiteral("login_focused"));
    // The click opens a modal message, which saveModal captures and closes.
    saveModal([&] { login.cmdOKClick(); }, folder, QStringLiteral("login_error"));
    TfrmCambiaPassword change;
    save(&change, folder, QStringLiteral("change_password"));
    change.txtPasswordNew->setText(QStringLiteral("abc"));
    QApplication::setActiveWindow(&change);
    change.txtPasswordNew->setFocus();
    save(&change, folder, QStringLiteral("change_password_focused"));
    saveModal([&] { MessageDialog::warning(&change, QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.")); },
              folder, QStringLiteral("warning_dialog"));

    TfrmInterventi interventi;
    ui::showMaximised(&interventi);
    QApplication::setActiveWindow(&interventi);
    save(&interventi, folder, QStringLiteral("interventi_new"));
    TSchedaIntervento card;
    card[TSchedaIntervento::Data] = QStringLiteral("05/03/2024");
    card[TSchedaIntervento::Ore] = QStringLiteral("09");
    card[TSchedaIntervento::Minuti] = QStringLiteral("05");
    card[TSchedaIntervento::Operatore] = QStringLiteral("Anna Bianchi");
    card[TSchedaIntervento::Utente] = QStringLiteral("Mario Rossi");
    card[TSchedaIntervento::CelUte] = QStringLiteral("3331234567");
    card[TSchedaIntervento::Guasto] = QStringLiteral("Foratura pneumatico");
    card[TSchedaIntervento::Luogo] = QStringLiteral("A1 km 512, direzione Roma");
    card[TSchedaIntervento::Tipo] = QStringLiteral("Fiat Panda grigia");
    card[TSchedaIntervento::Targa] = QStringLiteral("AB123CD");
    card[TSchedaIntervento::Tecnico] = QStringLiteral("Luca Verdi");
    card[TSchedaIntervento::CelTec] = QStringLiteral("3207654321");
    card[TSchedaIntervento::Note] = QStringLiteral("Cliente con bambini a bordo: precedenza.");
    card[TSchedaIntervento::Terminato] = yesNo::Yes;
    // Fills the form from the card, and the info text set next gives the hint line something to
    // show.
    interventi.loadCard(12, card);
    interventi.txtTarga->setFocus();
    interventi.panInfo->setText(QStringLiteral("Salva la scheda in archivio."));
    save(&interventi, folder, QStringLiteral("interventi_loaded"));
    TfrmCalendario calendario(&interventi, &interventi);
    calendario.lblMemory->setText(QStringLiteral("data"));
    save(&calendario, folder, QStringLiteral("calendar"));

    installItalianTranslations();
    {
        // The block ends the archive object's life before the pending and search windows open the
        // same archive.
        InterventiArchive archive(interventiArchivePath());
        archive.open();
        const char *people[] = {"Mario Rossi", "Giulia Bianchi", "Niccolò Ferri", "Anna Maria Colombo Cattaneo",
                                "Luca Esposito", "Sara Romano"};
        // Sixty cards that cycle through six names by i % 6.
        for (int i = 0; i < 60; ++i) {
            TSchedaIntervento c = card;
            c[TSchedaIntervento::Utente] = QString::fromUtf8(people[i % 6]);
            // Calls of the last hours, so the pending list shows its waiting times as a desk sees them.
            const QDateTime called = QDateTime::currentDateTime().addSecs(-60 * qint64((60 - i) * 3 + 4));
            // Minutes back are (60 − i)·3 + 4: i = 0 is 184 minutes ago and i = 59 is 7 minutes
            // ago, so cards are appended oldest first, three minutes apart.
            c[TSchedaIntervento::Data] = called.toString(QStringLiteral("dd/MM/yyyy"));
            c[TSchedaIntervento::Ore] = called.toString(QStringLiteral("HH"));
            c[TSchedaIntervento::Minuti] = called.toString(QStringLiteral("mm"));
            // Each i divisible by 3 is marked finished: 20 finished and 40 pending.
            c[TSchedaIntervento::Terminato] = i % 3 ? yesNo::No : yesNo::Yes;
            archive.append(c);
        }
    }
    TfrmPendenti pendenti(&interventi, &interventi);
    save(&pendenti, folder, QStringLiteral("pending"));
    TfrmTrovaInterventi trova(&interventi, &interventi);
    trova.lblMemory->setText(QStringLiteral("interventi"));
    trova.show();
    trova.txtUtente->setText(QStringLiteral("rossi"));
    trova.txtUtente->setFocus();
    save(&trova, folder, QStringLiteral("search_filters"));
    // Runs the search with the filter typed above, so the next picture shows its results.
    trova.btnCercaClick();
    save(&trova, folder, QStringLiteral("search_results"));
    // The print window gets the card as it is currently on the form.
    TfrmStampaIntervento stampa(&interventi, interventi.cardFromScreen());
    save(&stampa, folder, QStringLiteral("card_print_window"));

    QStringList lines;
    // Copies the pending window's lines to build a summary report like the one printed from that
    // list.
    for (qsizetype i = 0; i < pendenti.panContainer->lines().size(); ++i)
        lines << pendenti.panContainer->lines().line(i);
    const report::Prepared list = report::prepare(report::riepilogo(QStringLiteral("Riepilogo interventi in corso"), lines), QDateTime::currentDateTime());
    report::renderPage(list, 0, 110).save(folder + QStringLiteral("/print_pending.png"));
    report::Template doc = report::schedaInterventoTemplate();
    doc.setText(QStringLiteral("txtData"), QStringLiteral("05/03/2024"));
    doc.setText(QStringLiteral("txtTipo"), QStringLiteral("Fiat Panda grigia   Targa: AB123CD"));
    doc.setText(QStringLiteral("txtTerminato"), QStringLiteral("S\u00EC"));
    doc.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore 09:05:30"));
    const report::Prepared sheet = report::prepare(doc, QDateTime::currentDateTime());
    // Only the top 1240×500 pixels of the first page are kept.
    report::renderPage(sheet, 0, 150).copy(0, 0, 1240, 500).save(folder + QStringLiteral("/print_card.png"));
    // The print preview is modal, so saveModal captures and closes it.
    saveModal([&] { Printing::preview(&interventi, list); }, folder, QStringLiteral("preview_dialog"));

    TfrmExpInterventi esporta(&interventi);
    save(&esporta, folder, QStringLiteral("export"));

    // A portrait and a wide photo, drawn as a camera would give them.
    const auto photo = [](int w, int h) {
        // Example for 300×400: a diagonal gradient with an ellipse centred at (150, 133) with
        // radii 50 and 66.
        QImage img(w, h, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, QColor(0x2b, 0x5d, 0x8c));
        g.setColorAt(1, QColor(0xf2, 0xc9, 0xa0));
        p.fillRect(img.rect(), g);
        p.setBrush(QColor(0xf2, 0xc9, 0xa0));
        p.drawEllipse(QPoint(w / 2, h / 3), w / 6, h / 6);
        return img;
    };
    {
        // Two employee cards that differ only in name.
        DipendentiArchive archive(dipendentiArchivePath());
        archive.open();
        TSchedaDipendente d;
        d[TSchedaDipendente::Dipendente] = QStringLiteral("Verdi Luca");
        d[TSchedaDipendente::Sesso] = QStringLiteral("M");
        d[TSchedaDipendente::DataNasc] = QStringLiteral("12/04/1985");
        d[TSchedaDipendente::Cittadinanza] = QStringLiteral("Italiana");
        d[TSchedaDipendente::LuogoNasc] = QStringLiteral("Forl\u00EC");
        d[TSchedaDipendente::Indirizzo] = QStringLiteral("Via Emilia 112");
        d[TSchedaDipendente::Citta] = QStringLiteral("Cesena");
        d[TSchedaDipendente::Cap] = QStringLiteral("47521");
        d[TSchedaDipendente::Nazione] = QStringLiteral("Italia");
        d[TSchedaDipendente::CodFisc] = QStringLiteral("VRDLCU85D12D704X");
        d[TSchedaDipendente::Cel] = QStringLiteral("3207654321");
        d[TSchedaDipendente::Email] = QStringLiteral("luca.verdi@example.it");
        d[TSchedaDipendente::Qualifica] = QStringLiteral("Autista carroattrezzi");
        d[TSchedaDipendente::Reparto] = QStringLiteral("Officina Nord");
        d[TSchedaDipendente::Disponibilita] = QStringLiteral("Lun-Ven 8-18, reperibile sabato");
        d[TSchedaDipendente::Mansioni] = QStringLiteral("Iveco Daily 35C15 con pianale, Fiat Ducato");
        d[TSchedaDipendente::Iban] = QStringLiteral("IT60X0542811101000000123456");
        archive.append(d);
        d[TSchedaDipendente::Dipendente] = QStringLiteral("Bianchi Giulia");
        archive.append(d);
        QImage portrait = photo(300, 400), wide = photo(1600, 600);
        // The portrait goes under 1 and the wide photo under 2; the pictures taken after
        // cmdPrimoClick and cmdUltimoClick are named after these two shapes.
        subSalvaFoto(QStringLiteral("1"), portrait, QImage());
        subSalvaFoto(QStringLiteral("2"), wide, QImage());
    }
    TfrmDipendenti dipendenti;
    ui::showMaximised(&dipendenti);
    QApplication::setActiveWindow(&dipendenti);
    save(&dipendenti, folder, QStringLiteral("employees_new"));
    dipendenti.cmdPrimoClick();
    save(&dipendenti, folder, QStringLiteral("employees_portrait"));
    dipendenti.cmdUltimoClick();
    save(&dipendenti, folder, QStringLiteral("employees_wide"));
    {
        TfrmWebCam webcam(&dipendenti, &dipendenti);
        webcam.show();
        // A frame is handed to the camera source and events are processed so it is shown; then the
        // picture is set directly and captured.
        webcam.source()->deliver(photo(640, 480));
        QApplication::processEvents();
        webcam.imgCamera->setPicture(photo(640, 480));
        webcam.btnCatturaClick();
        save(&webcam, folder, QStringLiteral("webcam"));
    }
    {
        TfrmZoom zoom(&dipendenti, photo(300, 400));
        save(&zoom, folder, QStringLiteral("zoom"));
    }
    {
        TfrmSlideshow_Dipendenti slideshow(&dipendenti);
        save(&slideshow, folder, QStringLiteral("slideshow_waiting"));
        // The slideshow starts in its waiting state; stepping forward brings up a photo.
        slideshow.cmdAvantiClick();
        save(&slideshow, folder, QStringLiteral("slideshow_photo"));
    }
    // Each pass builds its own search window in a different mode, so every mode gets both a
    // filters and a results picture, and each window is destroyed before the next pass.
    for (const char *mode : {"dipendenti", "interventi"}) {
        TfrmTrovaDipendenti trovaDip(&dipendenti, &dipendenti, &interventi);
        trovaDip.lblMemory->setText(QString::fromLatin1(mode));
        trovaDip.show();
        trovaDip.txtReparto->setText(QStringLiteral("officina"));
        save(&trovaDip, folder, QStringLiteral("employee_search_filters_") + QString::fromLatin1(mode));
        trovaDip.btnCercaClick();
        save(&trovaDip, folder, QStringLiteral("employee_search_results_") + QString::fromLatin1(mode));
    }
    {
        TfrmAnteprimaDipendenti anteprima(&dipendenti, dipendenti.cardFromScreen(), dipendenti.imgFoto->picture());
        save(&anteprima, folder, QStringLiteral("employee_preview_window"));
        TfrmStampaDipendenti stampaDip(&dipendenti, dipendenti.cardFromScreen(), dipendenti.imgFoto->picture());
        save(&stampaDip, folder, QStringLiteral("employee_print_window"));
        // Going back to the first record makes the sheet use the portrait photo.
        dipendenti.cmdPrimoClick();
        report::Template sheetDoc = report::schedaDipendenteTemplate(report::EmployeeSheet::Print);
        sheetDoc.setPicture(QStringLiteral("imgLogo"), dipendenti.imgFoto->picture());
        const TSchedaDipendente card = dipendenti.cardFromScreen();
        // Copies fields 0 through Note into the template items named "txt" plus each field's
        // layout name; it relies on Layout and fields sharing one index order.
        for (int f = 0; f <= TSchedaDipendente::Note; ++f)
            sheetDoc.setText(QStringLiteral("txt") + QString::fromLatin1(TSchedaDipendente::Layout[size_t(f)].name), card.fields[size_t(f)]);
        const report::Prepared employeeSheet = report::prepare(sheetDoc, QDateTime::currentDateTime());
        report::renderPage(employeeSheet, 0, 80).save(folder + QStringLiteral("/print_employee.png"));
        saveModal([&] { Printing::preview(&dipendenti, employeeSheet); }, folder, QStringLiteral("preview_employee"));
    }
    {
        // Shows the attachments window empty, then with three rows filled in by hand, then the
        // modal overwrite question.
        TfrmAllegaCartella allega(&interventi, &interventi);
        allega.lblMemory->setText(QStringLiteral("interventi"));
        save(&allega, folder, QStringLiteral("attachments_empty"));
        allega.txtFile01->setText(QStringLiteral("Verbale ACI.pdf"));
        allega.txtDesc01->setText(QStringLiteral("Verbale di constatazione"));
        allega.txtFile02->setText(QStringLiteral("foto_danno.jpg"));
        allega.txtDesc02->setText(QStringLiteral("Foto del danno"));
        allega.txtFile03->setText(QStringLiteral("fattura_2024_118.pdf"));
        allega.txtDesc03->setText(QStringLiteral("Fattura del traino"));
        save(&allega, folder, QStringLiteral("attachments_filled"));
        saveModal([&] { MessageDialog::confirm(&allega, QStringLiteral(
                      "Attenzione: nella cartella dei documenti allegati \u00E8 presente un file con lo stesso nome.\r\n\r\n"
                      "Si vuole sovrascrivere il file esistente?")); },
                  folder, QStringLiteral("attachments_overwrite"));
    }
    // Returns without entering the application's event loop: every window was driven directly,
    // with events run only by processEvents and by the modal windows.
    return 0;
}
