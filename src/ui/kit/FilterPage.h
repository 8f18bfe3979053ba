#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class TextField;

// The filter page of a search window: the instructions, a picture, ten filter fields on two
// columns with their yellow focus frames and the Enter chain, the waiting text shown as soon
// as "Cerca" goes down, and the buttons "Chiudi" and "Cerca".
class FilterPage : public QWidget
{
    Q_OBJECT
public:
    struct Field {
        const char *name;
        const char *label;
        int column, row;
        const char *frame;
        int recordField; // the field of the card the filter looks in
    };
    // fields: in Enter order.
    FilterPage(QWidget *parent, const QString &pictureArt, const QList<Field> &fields);

    QStringList texts() const;
    // The typed filters by the card field each looks in.
    QList<std::pair<int, QString>> filtersByField() const;
    TextField *field(int i) const { return m_fields[i]; }
    TextField *first() const { return m_fields.first(); }

    QLabel *lblAttendere, *lblConta, *lblMemory;
    QPushButton *btnAnnulla, *btnCerca;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<TextField *> m_fields;
    QList<int> m_recordFields;
};
