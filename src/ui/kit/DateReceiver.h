#pragma once

#include <QString>

// Takes the date picked on the calendar (mode "data").
class DateReceiver
{
public:
    virtual ~DateReceiver() = default;
    virtual void setCallDate(const QString &dateText) = 0;
};
