#pragma once

#include <QString>

// The fields of a card that the WhatsApp dispatch message carries.
struct DispatchFields {
    QString data, ore, minuti, utente, celUte, guasto, luogo, tipo, targa, celTec;
};

// The WhatsApp Web send address with the driver's number and the Italian request for help.
// Field values are trimmed; "%", "&", "#" and "+" in them are percent-encoded so that no
// field can cut the message short. Everything else stays as typed.
QString dispatchAddress(const DispatchFields &fields);

// The driver's number as WhatsApp must receive it: blanks, dots, dashes and slashes dropped;
// a leading "+" or "00" (an international number) dropped; an Italian mobile written without
// prefix (9 or 10 digits beginning with 3) gets "39" in front. Anything else is kept as it is.
QString dispatchPhone(const QString &mobile);

// The message text alone, as the driver reads it.
QString dispatchText(const DispatchFields &fields);
