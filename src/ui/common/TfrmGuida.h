#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class ClickableLabel;
class LinkLabel;

// Shows one guide page; opened afresh by each screen's guide command.
class TfrmGuida : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *owner);

    void setTopic(const QString &title, const QString &text);

    void lnkWebClick();

    QLabel *lblTitolo;
    QPlainTextEdit *txtGuida;
    ClickableLabel *imgPDF;
    LinkLabel *lnkWeb;
    QPushButton *btnChiudi;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Shows a guide page modally over the owner, then frees the window.
void showGuide(QWidget *owner, const QString &title, const QString &text);
