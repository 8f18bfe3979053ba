/*
 * Builds a fixed-size guide dialog with a red title, a read-only wrapped text area, a PDF link
 * with its icon and a close button. setTopic fills the title and text, and showGuide puts the
 * steps together: it builds the dialog on the stack, sets the topic, runs it modally and frees it
 * when exec returns. Clicking the link hands the path of Guida.pdf in the install folder to
 * TMisc::Open.
 */
#include "TfrmGuida.h"

#include "common/ProgramFolder.h"
#include "common/ShellOpen.h"
#include "kit/Widgets.h"

#include <QPlainTextEdit>
#include <QPushButton>

TfrmGuida::TfrmGuida(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    ui::makeFixedDialog(this, {670, 572});

    makeBanner(this, QStringLiteral("guide"), QStringLiteral("Guida all'utilizzo del software"), 670);

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(16, 74, 638, 32);
    lblTitolo->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    lblTitolo->setStyleSheet(QStringLiteral("color: #DC143C;"));

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setGeometry(16, 112, 638, 400);
    txtGuida->setReadOnly(true);
    txtGuida->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Words are kept whole where they fit, and a run with no break point is split anywhere, so no
    // line is wider than the box.
    txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    imgPDF = makePicture(this, QStringLiteral("imgPDF"), QStringLiteral("pdf"), {16, 528, 24, 24}, true);
    lnkWeb = new LinkLabel(QStringLiteral("Visualizza guida in formato PDF"), this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    lnkWeb->setGeometry(46, 524, 380, 32);
    // The icon is made clickable first and then attached to the link.
    lnkWeb->attachIcon(imgPDF);
    connect(lnkWeb, &ClickableLabel::clicked, this, &TfrmGuida::lnkWebClick);

    btnChiudi = makeButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), {546, 524, 108, 32});
    btnChiudi->setDefault(true);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    ui::centreOn(this, nullptr);
}

void TfrmGuida::setTopic(const QString &title, const QString &text)
{
    lblTitolo->setText(title);
    txtGuida->setPlainText(text);
}

void TfrmGuida::lnkWebClick()
{
    lnkWeb->setPressedLook(false);
    // The link's pressed look is cleared before the file is opened. The path is wrapped in double
    // quotes, so an install folder C:/Programmi/Viaranda gives "C:/Programmi/Viaranda/Guida.pdf"
    // with the quotes included.
    TMisc::Open(u'"' + ProgramFolder::installDir() + u'/' + QStringLiteral("Guida.pdf") + u'"');
}

void TfrmGuida::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, Qt::white, QColor(0xBF, 0xD8, 0xEF));
}

void showGuide(QWidget *owner, const QString &title, const QString &text)
{
    // On the stack: exec blocks until Chiudi or Esc closes the dialog, and the window is destroyed
    // when the function returns.
    TfrmGuida window(owner);
    window.setTopic(title, text);
    window.exec();
}
