#pragma once

class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmDipendenti;
class TfrmInterventi;
class TfrmPassword;

// Prepares the application (Italian texts for Qt's own dialogs, day-first dates, the data
// folder from the command line), creates the long-lived windows and shows the first one.
// Call once, after the QApplication exists. With "--database" (or VIARANDA_DATABASE) the windows
// work on that PostgreSQL database; false when it cannot be used (the operator was told why).
bool startUp();

// At the first start of a day with the folder store, today's copy of the data into
// Backup/AAAA-MM-GG (a progress window after half a second; a failure said once, then the work
// goes on).
void runDailyBackup();

// Loads Qt's own Italian texts (dialog buttons, file and print dialogs); false when missing.
bool installItalianTranslations();

// The long-lived windows created by startUp().
struct LongLivedWindows {
    TfrmPassword *frmPassword = nullptr;
    TfrmAvvio *frmAvvio = nullptr;
    TfrmCambiaPassword *frmCambiaPassword = nullptr;
    TfrmDipendenti *frmDipendenti = nullptr;
    TfrmInterventi *frmInterventi = nullptr;
};
const LongLivedWindows &windows();
