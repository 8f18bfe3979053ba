/*
 * Builds the WhatsApp dispatch for a driver: the Italian request for help made from a card's
 * fields, and a WhatsApp Web address that carries the driver's number and that request. message
 * assembles the sentence once and takes a function that decides how each field is written, so the
 * readable text and the address always share their wording. dispatchPhone normalises the number
 * before it goes into the address.
 */
#include "DispatchMessage.h"

#include "common/TextUtil.h"

#include <algorithm>

namespace {

using Encode = QString (*)(const QString &);

// Used for the text shown as it is, where fields need only trimming.
QString asTyped(const QString &value)
{
    return text::trimmed(value);
}

// Only the characters that change the meaning of a query.
QString queryValue(const QString &value)
{
    // The percent sign is encoded too, so a typed "%20" reaches the driver as written and not as a
    // blank.
    QString out;
    for (QChar c : text::trimmed(value)) {
        switch (c.unicode()) {
        case '%': out += QStringLiteral("%25"); break;
        case '&': out += QStringLiteral("%26"); break;
        case '#': out += QStringLiteral("%23"); break;
        case '+': out += QStringLiteral("%2B"); break;
        default: out += c;
        }
    }
    return out;
}

QString message(const DispatchFields &f, Encode e)
{
    return QStringLiteral("Si richiede di prestare soccorso al veicolo ") + e(f.tipo)
        + QStringLiteral(" targato ") + e(f.targa) + QStringLiteral(" presso ") + e(f.luogo)
        + QStringLiteral(" per il seguente problema: ") + e(f.guasto)
        + QStringLiteral(" segnalato in data ") + e(f.data) + QStringLiteral(" alle ore ")
        + e(f.ore) + u':' + e(f.minuti) + QStringLiteral(" dall'automobilista ") + e(f.utente)
        + QStringLiteral(" reperibile al cellulare ") + e(f.celUte);
}

} // namespace

QString dispatchPhone(const QString &mobile)
{
    QString number;
    for (QChar c : text::trimmed(mobile))
        if (c != u' ' && c != u'.' && c != u'-' && c != u'/')
            number += c;
    // An explicit international prefix comes before the Italian rule below: "+39 320 1234567"
    // loses its blanks and the "+" and becomes "393201234567".
    if (number.startsWith(u'+'))
        return number.mid(1);
    if (number.startsWith(QStringLiteral("00")))
        return number.mid(2);
    // Example: "320 123 4567" becomes "3201234567", which is all digits, ten long and starts with
    // 3, so the result is "393201234567"; a number starting "06" is returned unchanged.
    const bool digits = std::all_of(number.cbegin(), number.cend(),
                                    [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Without a prefix WhatsApp reads "320..." as Belgium (+32): the motorist's data would go
    // to a stranger.
    if (digits && (number.size() == 9 || number.size() == 10) && number.startsWith(u'3'))
        return QStringLiteral("39") + number;
    return number;
}

QString dispatchText(const DispatchFields &fields)
{
    return message(fields, asTyped);
}

QString dispatchAddress(const DispatchFields &fields)
{
    // The number is encoded like the fields, so a stray "&" or "#" typed in it cannot end the
    // phone parameter early.
    return QStringLiteral("https://web.whatsapp.com/send?phone=") + queryValue(dispatchPhone(fields.celTec))
        + QStringLiteral("&text=") + message(fields, queryValue);
}
