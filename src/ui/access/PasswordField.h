#pragma once

#include <QLineEdit>

// A masked password field in Verdana 14 bold, as both access windows show it.
inline QLineEdit *makePasswordField(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Bold));
    field->setGeometry(geometry);
    return field;
}
