#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TextField;

// The frame the three identifier checks share: a banner, a line of instructions, one field
// in Courier New 20 bold, "Controlla" and "Chiudi". Created afresh for every use.
class CheckWindow : public QDialog
{
    Q_OBJECT
public:
    QLabel *lblTitolo;
    QPushButton *btnControlla;
    QPushButton *btnChiudi;

    void btnControllaClick();

protected:
    struct Look {
        const char *objectName;
        QString caption;
        QSize clientSize;
        QString bannerArt;
        QString bannerTitle;
        QString instructions;
        const char *fieldName;
    };
    CheckWindow(QWidget *owner, const Look &look, const QString &initialText);

    // Runs the check; returns true when the window should close.
    virtual bool check() = 0;
    // Puts the focus back into the field after a length warning.
    void refocusField();

    TextField *m_field;

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
