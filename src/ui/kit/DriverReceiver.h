#pragma once

#include <QString>

// Takes the driver picked in the employee search (mode "interventi").
class DriverReceiver
{
public:
    virtual ~DriverReceiver() = default;
    virtual void setDriver(const QString &name, const QString &mobile) = 0;
};
