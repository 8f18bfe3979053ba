/*
 * Lets the operator pick a date on a Monday-first Italian calendar that starts at today's date,
 * and hands it as text to a DateReceiver. Importa, or activating a date in the calendar, imports
 * it, but only when the caller has put data in the hidden label. Annulla rejects with nothing
 * passed on.
 */
#include "TfrmCalendario.h"

#include "common/Clock.h"
#include "common/TextUtil.h"
#include "kit/Widgets.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

TfrmCalendario::TfrmCalendario(QWidget *owner, DateReceiver *receiver)
    : QDialog(owner), m_receiver(receiver)
{
    setObjectName(QStringLiteral("frmCalendario"));
    setWindowTitle(QStringLiteral(" Importazione data"));
    ui::makeFixedDialog(this, {253, 294});

    auto *panel = new QWidget(this);
    // Centres the 230 by 266 panel in the 253 by 294 client area, 11 pixels from the left and 14
    // from the top.
    panel->setGeometry((253 - 230) / 2, (294 - 266) / 2, 230, 266);

    auto *caption = new QLabel(QStringLiteral("Importare una data:"), panel);
    caption->setGeometry(12, 8, 206, 18);

    auto *frame = new QFrame(panel);
    frame->setGeometry(12, 28, 206, 188);
    frame->setStyleSheet(QStringLiteral("background: #D6DCE1; border-radius: 4px;"));

    calAppuntamenti = new QCalendarWidget(panel);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(24, 40, 182, 164);
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calAppuntamenti->setSelectedDate(Clock::now().date());

    btnImportaData = makeButton(panel, QStringLiteral("btnImportaData"), QStringLiteral("Importa"), {122, 224, 96, 28});
    btnAnnulla = makeButton(panel, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), {12, 224, 96, 28});

    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));

    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);
    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
    connect(calAppuntamenti, &QCalendarWidget::activated, this, &TfrmCalendario::btnImportaDataClick);
}

void TfrmCalendario::btnImportaDataClick()
{
    // Without data in the hidden label the import does nothing and the dialog stays open.
    if (lblMemory->text() != u"data")
        return;
    // With a null receiver the dialog still closes as accepted.
    if (m_receiver)
        m_receiver->setCallDate(text::dateText(calAppuntamenti->selectedDate()));
    accept();
}

void TfrmCalendario::btnAnnullaClick()
{
    reject();
}

void TfrmCalendario::showEvent(QShowEvent *event)
{
    // Centred on its parent at each show, before the base show, so it appears in place; the
    // calendar then takes the focus.
    ui::centreOn(this, parentWidget());
    QDialog::showEvent(event);
    calAppuntamenti->setFocus(Qt::OtherFocusReason);
}

void TfrmCalendario::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, Qt::white, ui::SteelBlue);
}
