/*
 * Validates a codice fiscale by recomputing its check letter. Each of the first 15 characters is
 * mapped to an index 0–35, where digits come first and then A–Z. Characters at odd positions are
 * weighted through the kOdd table; those at even positions count as their own value. The sum
 * modulo 26 picks a letter from A to Z. Lower-case letters have no index, so lower-case codes are
 * rejected.
 */
#include "CodiceFiscale.h"

#include <array>
#include <optional>

namespace {

// Values of 0-9 then A-Z at the odd positions (1st, 3rd, ... 15th).
constexpr std::array<int, 36> kOdd = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21,                       // 0-9
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3,  // A-P
    6, 8, 12, 14, 16, 10, 22, 25, 24, 23,                    // Q-Z
};

std::optional<int> indexOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'Z')
        return 10 + (u - 'A');
    return std::nullopt;
}

} // namespace

QChar codiceFiscaleCheckChar(QStringView first15)
{
    if (first15.size() != 15)
        return {};
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const auto index = indexOf(first15[i]);
        if (!index)
            return {};
        // Index i is 0-based while the rule counts positions from 1, so i = 0 is the 1st, an odd
        // position.
        const bool oddPosition = (i % 2) == 0; // position i + 1
        // At even positions digits count 0-9 and letters 0-25.
        sum += oddPosition ? kOdd[*index] : (*index < 10 ? *index : *index - 10);
    }
    // For example, a sum of 53 gives 53 % 26 = 1, so the check letter is 'B'.
    return QChar(u'A' + sum % 26);
}

bool CheckCodiceFiscale(QStringView code)
{
    if (code.size() != 16)
        return false;
    // A null check character, from a bad character, fails the comparison through the isNull test.
    const QChar check = codiceFiscaleCheckChar(code.first(15));
    return !check.isNull() && code[15] == check;
}
