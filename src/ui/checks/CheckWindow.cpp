/*
 * Builds the shared check dialog from a Look, placing every widget from the client size, and
 * leaves the verdict to the subclass's check(). Controlla closes the window only when check()
 * returns true. A subclass therefore keeps the window open after a length warning and closes it
 * once it has given its verdict.
 */
#include "CheckWindow.h"

#include "kit/TextField.h"
#include "kit/Widgets.h"

#include <QLabel>
#include <QPushButton>

CheckWindow::CheckWindow(QWidget *owner, const Look &look, const QString &initialText)
    : QDialog(owner)
{
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(look.caption);
    ui::makeFixedDialog(this, look.clientSize);
    const int w = look.clientSize.width();
    const int h = look.clientSize.height();

    makeBanner(this, look.bannerArt, look.bannerTitle, w, 60);

    lblTitolo = new QLabel(look.instructions, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(QFont(QStringLiteral("Arial"), 12));
    lblTitolo->setGeometry(16, 64, w - 32, 40);
    lblTitolo->setWordWrap(true);
    lblTitolo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_field = new TextField(this);
    m_field->setObjectName(QString::fromLatin1(look.fieldName));
    m_field->setFont(QFont(QStringLiteral("Courier New"), 20, QFont::Bold));
    m_field->setGeometry(16, 108, w - 32, 44);
    m_field->setText(initialText);

    // The two buttons sit 12 pixels apart at the bottom right; for a width of 478, Controlla
    // starts at 226 and Chiudi at 350.
    btnControlla = makeButton(this, QStringLiteral("btnControlla"), QStringLiteral("Controlla"),
                              {w - 16 - 2 * 112 - 12, h - 52, 112, 34});
    btnChiudi = makeButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                           {w - 16 - 112, h - 52, 112, 34});
    for (QPushButton *b : {btnControlla, btnChiudi})
        b->setAutoDefault(true);

    m_field->setEnterTarget(btnControlla);
    setTabOrder(m_field, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    connect(btnControlla, &QPushButton::clicked, this, &CheckWindow::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    ui::centreOn(this, nullptr);
}

void CheckWindow::btnControllaClick()
{
    if (check())
        accept();
}

void CheckWindow::refocusField()
{
    m_field->setFocus(Qt::OtherFocusReason);
}

void CheckWindow::showEvent(QShowEvent *event)
{
    // Focus is set after the base show, so it lands in the field each time the window appears.
    QDialog::showEvent(event);
    m_field->setFocus(Qt::OtherFocusReason);
}

void CheckWindow::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
