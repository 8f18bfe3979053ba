/*
 * Builds a fixed 862×560 filter page: a white instruction box, a picture, one label and TextField
 * per Field, a hidden waiting text, two hidden value labels and the Chiudi and Cerca buttons. The
 * fields list sets both the layout and the order. Each Field's column and row place it, and its
 * position in the list fixes the Enter chain, the Tab order and the index used by field(), texts()
 * and filtersByField(). m_fields and m_recordFields are appended together, so index i means the
 * same filter in both. The page watches Cerca so the waiting text appears before the search
 * starts.
 */
#include "FilterPage.h"

#include "TextField.h"
#include "Widgets.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

FilterPage::FilterPage(QWidget *parent, const QString &pictureArt, const QList<Field> &fields) : QWidget(parent)
{
    setObjectName(QStringLiteral("panAvvio"));
    setGeometry(0, 0, 862, 560);

    auto *shpSpiega = new QFrame(this);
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

    makePicture(this, QStringLiteral("imgTrova01"), pictureArt, {16, 150, 168, 168}, false, true);

    for (const Field &f : fields) {
        // Column 0 is the left column at x 200, and any other value is the right one at 528. Row 2
        // in column 1 puts the label at (528, 248) and the field 30 pixels lower.
        const int x = f.column == 0 ? 200 : 528;
        const int y = 108 + f.row * 70;
        auto *label = new QLabel(QString::fromUtf8(f.label), this);
        label->setFont(QFont(QStringLiteral("Verdana"), 12));
        label->setGeometry(x, y, 320, 22);
        auto *field = new TextField(this);
        field->setObjectName(QString::fromLatin1(f.name));
        field->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        field->setGeometry(x, y + 30, 320, 22);
        field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #87CEEB; background: white; }"));
        makeFocusFrame(field, QString::fromLatin1(f.frame));
        m_fields << field;
        m_recordFields << f.recordField;
    }
    // Enter moves along the fields, never starts the search; the same order is the Tab order.
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        // Enter on the last field wraps to the first: with ten fields, the tenth sends the focus
        // to the first. Tab is linked only between neighbours and does not wrap.
        m_fields[i]->setEnterTarget(m_fields[(i + 1) % m_fields.size()]);
        if (i > 0)
            setTabOrder(m_fields[i - 1], m_fields[i]);
    }

    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), this);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setGeometry(200, 480, 648, 24);
    lblAttendere->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    lblAttendere->setStyleSheet(QStringLiteral("color: #008B8B;"));
    lblAttendere->hide();
    lblConta = makeHiddenLabel(this, QStringLiteral("lblConta"));
    // The count label starts at "0", not empty.
    lblConta->setText(QStringLiteral("0"));
    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));

    btnAnnulla = makeButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), {16, 514, 137, 32});
    btnCerca = makeButton(this, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), {709, 514, 137, 32});
    for (QPushButton *b : {btnAnnulla, btnCerca}) {
        b->setCursor(Qt::PointingHandCursor);
        // Neither button is made the automatic default that Enter could press, which keeps Enter
        // for moving between fields.
        b->setAutoDefault(false);
    }
    btnCerca->installEventFilter(this);
}

QStringList FilterPage::texts() const
{
    QStringList out;
    for (const TextField *f : m_fields)
        out << f->text();
    return out;
}

QList<std::pair<int, QString>> FilterPage::filtersByField() const
{
    QList<std::pair<int, QString>> out;
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        out.append({m_recordFields[i], m_fields[i]->text()});
    return out;
}

// A click fires only on release, and the search then blocks the window. Showing and repainting the
// text at the press makes it visible before that happens. The event then goes on, so the button
// still works.
bool FilterPage::eventFilter(QObject *watched, QEvent *event)
{
    // The search blocks the window: the waiting text is shown as soon as the button goes down.
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblAttendere->show();
        lblAttendere->repaint();
    }
    return QWidget::eventFilter(watched, event);
}
