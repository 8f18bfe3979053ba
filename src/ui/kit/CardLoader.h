#pragma once

#include <QtGlobal>

// A card screen that a list window can bring a stored card into, by its position. The screen
// reads the card itself, so a card another workstation changed is shown as it is now. False
// when the position is no longer in the archive or the archive cannot be read.
class CardLoader
{
public:
    virtual ~CardLoader() = default;
    virtual bool loadCardAt(qint64 position) = 0;
};
