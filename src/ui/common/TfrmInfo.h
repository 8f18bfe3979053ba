#pragma once

#include <QDialog>

class QPushButton;
class ClickableLabel;
class LinkLabel;

// The program's information window with the maker's contact link.
class TfrmInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner);

    // The text handed to the shell by the e-mail link.
    static QString mailCommand();
    void lnkWebClick();

    ClickableLabel *imgEmail;
    LinkLabel *lnkWeb;
    QPushButton *btnChiudi;

protected:
    void paintEvent(QPaintEvent *event) override;
};
