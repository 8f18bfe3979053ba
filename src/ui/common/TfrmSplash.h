/*
 * Declares the credits dialog: a logo, a link to the maker's web address and a close button,
 * centred on its parent whenever shown.
 */
#pragma once

#include <QDialog>

class QPushButton;
class ClickableLabel;
class LinkLabel;

// The maker's credits, centred on the main menu.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner);

    void lnkWebClick();

    ClickableLabel *imgWeb;
    LinkLabel *lnkWeb;
    QPushButton *btnChiudi;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
