#include "TfrmTrovaInterventi.h"

#include "InterventiLists.h"

#include "archive/Archives.h"
#include "kit/CardLoader.h"
#include "kit/ListPage.h"
#include "kit/MessageDialog.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"
#include "reports/ListPrint.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

TfrmTrovaInterventi::TfrmTrovaInterventi(QWidget *owner, CardLoader *screen)
    : QDialog(owner), m_screen(screen)
{
    setObjectName(QStringLiteral("frmTrovaInterventi"));
    setWindowTitle(QStringLiteral(" Trova schede interventi in archivio"));
    ui::makeFixedDialog(this, {862, 560});

    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 862, 560);

    auto *shpSpiega = new QFrame(panAvvio);
    shpSpiega->setObjectName(QStringLiteral("shpSpiega"));
    shpSpiega->setGeometry(16, 12, 830, 84);
    shpSpiega->setStyleSheet(QStringLiteral("QFrame#shpSpiega { background: white; border-radius: 6px; }"));
    makePicture(shpSpiega, QStringLiteral("imgSpiega"), QStringLiteral("magnifier"), {14, 14, 56, 56}, false);
    auto *spiega = new QLabel(QStringLiteral(
        "Immettere nei campi prescelti una o pi\u00F9 parole consecutive presenti nelle schede da trovare e premere il pulsante Cerca.\n"
        "Lasciare in bianco tutti gli altri campi.\n"
        "Per ogni ricerca \u00E8 possibile utilizzare uno o pi\u00F9 campi contemporaneamente."), shpSpiega);
    spiega->setFont(QFont(QStringLiteral("Verdana"), 9));
    spiega->setStyleSheet(QStringLiteral("color: #1c3f63; background: transparent;"));
    spiega->setGeometry(84, 8, 736, 68);

    makePicture(panAvvio, QStringLiteral("imgTrova01"), QStringLiteral("towtruck"), {16, 150, 168, 168}, false, true);

    //                  member                      name            label                              column row frame
    const struct { TextField *TfrmTrovaInterventi::*member; const char *name; const char *label; int column; int row; const char *frame; } fields[] = {
        {&TfrmTrovaInterventi::txtData, "txtData", "Data segnalazione (gg/mm/aaaa):", 0, 0, "effCampo01"},
        {&TfrmTrovaInterventi::txtOperatore, "txtOperatore", "Operatore:", 1, 0, "effCampo02"},
        {&TfrmTrovaInterventi::txtUtente, "txtUtente", "Automobilista segnalatore:", 0, 1, "effCampo09"},
        {&TfrmTrovaInterventi::txtCelUte, "txtCelUte", "Tel. cellulare:", 1, 1, "effCampo10"},
        {&TfrmTrovaInterventi::txtGuasto, "txtGuasto", "Problema segnalato:", 0, 2, "effCampo05"},
        {&TfrmTrovaInterventi::txtLuogo, "txtLuogo", "Luogo emergenza:", 1, 2, "effCampo06"},
        {&TfrmTrovaInterventi::txtTipo, "txtTipo", "Veicolo da soccorrere:", 0, 3, "effCampo07"},
        {&TfrmTrovaInterventi::txtTarga, "txtTarga", "Targa:", 1, 3, "effCampo08"},
        {&TfrmTrovaInterventi::txtTecnico, "txtTecnico", "Conduttore carroattrezzi:", 0, 4, "effCampo03"},
        {&TfrmTrovaInterventi::txtNote, "txtNote", "Note:", 1, 4, "effCampo04"},
    };
    QList<TextField *> chain;
    for (const auto &f : fields) {
        const int x = f.column == 0 ? 200 : 528;
        const int y = 108 + f.row * 70;
        auto *label = new QLabel(QString::fromUtf8(f.label), panAvvio);
        label->setFont(QFont(QStringLiteral("Verdana"), 12));
        label->setGeometry(x, y, 320, 22);
        auto *field = new TextField(panAvvio);
        field->setObjectName(QString::fromLatin1(f.name));
        field->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        field->setGeometry(x, y + 30, 320, 22);
        field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #87CEEB; background: white; }"));
        makeFocusFrame(field, QString::fromLatin1(f.frame));
        this->*f.member = field;
        chain << field;
    }
    // Enter moves along the fields, never starts the search; the same order is the Tab order.
    for (qsizetype i = 0; i < chain.size(); ++i) {
        chain[i]->setEnterTarget(chain[(i + 1) % chain.size()]);
        if (i > 0)
            setTabOrder(chain[i - 1], chain[i]);
    }

    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panAvvio);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setGeometry(200, 480, 648, 24);
    lblAttendere->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    lblAttendere->setStyleSheet(QStringLiteral("color: #008B8B;"));
    lblAttendere->hide();
    lblConta = makeHiddenLabel(panAvvio, QStringLiteral("lblConta"));
    lblConta->setText(QStringLiteral("0"));
    lblMemory = makeHiddenLabel(panAvvio, QStringLiteral("lblMemory"));

    btnAnnulla = makeButton(panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), {16, 514, 137, 32});
    btnCerca = makeButton(panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), {709, 514, 137, 32});
    for (QPushButton *b : {btnAnnulla, btnCerca}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
    }
    btnCerca->installEventFilter(this);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaInterventi::btnCercaClick);

    panContainer = new ListPage(this, QStringLiteral("binoculars"), QStringLiteral("RISULTATI DI RICERCA"),
                                QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"));
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->showCount(true);
    panContainer->hide();
    connect(panContainer, &ListPage::closeRequested, this, &QDialog::reject);
    connect(panContainer, &ListPage::printRequested, this, [this] {
        printListLines(this, QStringLiteral("Riepilogo schede interventi in archivio"), panContainer->lines());
    });
    connect(panContainer, &ListPage::cardChosen, this, [this](qint64 position) {
        if (position > 0 && m_screen && lblMemory->text() == u"interventi")
            m_screen->loadCardAt(position);
        accept();
    });
    ui::centreOn(this, nullptr);
}

bool TfrmTrovaInterventi::eventFilter(QObject *watched, QEvent *event)
{
    // The search blocks the window: the waiting text is shown as soon as the button goes down.
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblAttendere->show();
        lblAttendere->repaint();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmTrovaInterventi::btnCercaClick()
{
    const SearchFilters filters = {txtData->text(),  txtOperatore->text(), txtUtente->text(),
                                   txtCelUte->text(), txtGuasto->text(),    txtLuogo->text(),
                                   txtTipo->text(),  txtTarga->text(),     txtTecnico->text(),
                                   txtNote->text()};
    lblConta->setText(QString::number(filtersInUse(filters)));
    LineList found;
    try {
        searchInterventi(interventiArchivePath(), filters, found);
    } catch (const ArchiveError &) {
        lblAttendere->hide();
        MessageDialog::plain(this, archiveErrorText());
        return;
    }
    panContainer->setLines(std::move(found));
    panContainer->resetFind();
    panContainer->show();
    panAvvio->hide();
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaInterventi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    panContainer->resetFind();
    if (panAvvio->isVisible())
        txtData->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaInterventi::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
