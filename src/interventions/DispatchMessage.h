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

// The message text alone, as the driver reads it.
QString dispatchText(const DispatchFields &fields);
