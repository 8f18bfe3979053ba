#include "TfrmAvvio.h"

#include "common/GuideTexts.h"
#include "common/Maker.h"
#include "common/ShellOpen.h"
#include "common/TfrmGuida.h"
#include "common/TfrmInfo.h"
#include "common/TfrmSplash.h"
#include "kit/CardScreenKit.h"
#include "kit/Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>

namespace {

// The starting window size; at this size the centred panel has about 10 px of margin on each side.
constexpr QSize kDesignClient{1016, 713};
constexpr QSize kPanel{995, 692};

// One picture: where its pointer is kept, its object name, its art name, its geometry, its click
// slot (null for a decorative picture, which is then not made clickable) and whether it is drawn
// round.
struct PictureRow {
    ClickableLabel *TfrmAvvio::*member;
    const char *name;
    const char *art;
    QRect geometry;
    void (TfrmAvvio::*click)();
    bool round = false;
};

// imgApp01 and btnApp01 share one click slot, as do imgApp02 and btnApp02, so a picture and its
// caption open the same screen.
const PictureRow kPictures[] = {
    {&TfrmAvvio::imgInfo, "imgInfo", "info", {14, 14, 30, 30}, &TfrmAvvio::imgInfoClick},
    {&TfrmAvvio::imgGuida, "imgGuida", "guide", {952, 16, 29, 28}, &TfrmAvvio::imgGuidaClick},
    {&TfrmAvvio::icoTitolo01, "icoTitolo01", "title", {55, 18, 887, 62}, nullptr},
    {&TfrmAvvio::imgSottotitolo, "imgSottotitolo", "subtitle", {17, 82, 961, 22}, nullptr},
    {&TfrmAvvio::imgApp01, "imgApp01", "mechanic", {64, 154, 368, 368}, &TfrmAvvio::imgApp01Click, true},
    {&TfrmAvvio::btnApp01, "btnApp01", "caption_employees", {52, 532, 395, 53}, &TfrmAvvio::imgApp01Click},
    {&TfrmAvvio::imgApp02, "imgApp02", "towtruck", {560, 154, 368, 368}, &TfrmAvvio::imgApp02Click, true},
    {&TfrmAvvio::btnApp02, "btnApp02", "caption_interventions", {548, 532, 395, 53}, &TfrmAvvio::imgApp02Click},
    {&TfrmAvvio::imgSito, "imgSito", "website", {17, 628, 961, 22}, &TfrmAvvio::imgSitoClick},
    {&TfrmAvvio::imgCopyright, "imgCopyright", "copyright", {16, 660, 23, 22}, &TfrmAvvio::imgCopyrightClick},
    {&TfrmAvvio::imgEsci, "imgEsci", "exit", {960, 662, 17, 18}, &TfrmAvvio::imgEsciClick},
};

// White rounded frames in panel coordinates around the header, the two application areas and the
// footer; they are created before the pictures, so the pictures lie above them.
const QRect kFrames[] = {
    {4, 4, 986, 120}, {4, 130, 490, 472}, {500, 130, 490, 472}, {4, 608, 986, 80},
};

} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Viaranda"));
    resize(kDesignClient);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(kPanel);
    new CentredPanel(this, panContainer);

    for (const QRect &r : kFrames) {
        auto *frame = new QFrame(panContainer);
        frame->setGeometry(r);
        frame->setStyleSheet(QStringLiteral("border: 2px solid white; border-radius: 6px;"));
    }
    for (const PictureRow &row : kPictures) {
        ClickableLabel *picture = makePicture(panContainer, QString::fromLatin1(row.name),
                                              QString::fromLatin1(row.art), row.geometry,
                                              row.click != nullptr,
                                              row.round);
        this->*row.member = picture;
        if (row.click)
            connect(picture, &ClickableLabel::clicked, this, row.click);
    }
    // Called with nulls so the four application pictures start with the arrow cursor.
    setScreens(nullptr, nullptr);

    // The keyboard reaches every picture that does something: Tab between them, Enter opens.
    ClickableLabel *order[] = {imgApp01, imgApp02, imgInfo, imgGuida, imgSito, imgCopyright, imgEsci};
    for (ClickableLabel *area : order)
        area->setKeyboardActivation(true);
    // Links order[0]→order[1]→…→order[6]; decorative pictures stay out of the chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The interventions picture starts with focus, so Enter opens that screen once setScreens has
    // supplied it.
    imgApp02->setFocus(Qt::OtherFocusReason);
}

void TfrmAvvio::setScreens(QWidget *dipendenti, QWidget *interventi)
{
    m_dipendenti = dipendenti;
    m_interventi = interventi;
    // The pointing-hand cursor marks only the pictures whose screen is set.
    const auto cursor = [](ClickableLabel *l, QWidget *screen) {
        l->setCursor(screen ? Qt::PointingHandCursor : Qt::ArrowCursor);
    };
    cursor(imgApp01, dipendenti);
    cursor(btnApp01, dipendenti);
    cursor(imgApp02, interventi);
    cursor(btnApp02, interventi);
}

void TfrmAvvio::showScreen(QWidget *screen)
{
    // A null screen leaves the menu on view.
    if (!screen)
        return;
    ui::showMaximised(screen);
    hide();
}

void TfrmAvvio::imgApp01Click() { showScreen(m_dipendenti); }
void TfrmAvvio::imgApp02Click() { showScreen(m_interventi); }

void TfrmAvvio::imgInfoClick()
{
    // Modal: the menu waits until the info window closes.
    TfrmInfo window(this);
    window.exec();
}

void TfrmAvvio::imgGuidaClick()
{
    const GuidePage page = guide::mainMenu();
    showGuide(this, page.title, page.text());
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash window(this);
    window.exec();
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(maker::webAddress());
}

void TfrmAvvio::imgEsciClick()
{
    QCoreApplication::quit();
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // Accepting and then quitting makes the title-bar close end the whole program, not just hide
    // the menu.
    event->accept();
    QCoreApplication::quit();
}

void TfrmAvvio::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
