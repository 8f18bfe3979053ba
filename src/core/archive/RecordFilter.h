#pragma once

#include "RecordFile.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

// The text filters of the search windows, matched on a record's own bytes: a filter in use
// (its trimmed text not empty) matches when its text as typed, A-Z lowered, occurs in the
// trimmed field with A-Z lowered; accented letters must be equal as they are. Windows-1252
// maps characters and bytes one to one and lowering A-Z touches ASCII only, so matching the
// bytes is matching the text.
class RecordFilter
{
public:
    // offset and capacity of the filtered field in the record; text as typed.
    void add(int offset, int capacity, const QString &text);
    bool inUse() const { return !m_filters.empty(); }

    bool matches(const char *record) const;

    // Visits every record of the open file that all filters match.
    void scan(RecordFile &file, const std::function<void(const char *record, qint64 index)> &found) const;

private:
    struct Filter {
        int offset;
        int capacity;
        std::string needle;
        bool impossible; // holds a character no field can contain
    };
    std::vector<Filter> m_filters;
};

// A filter is in use when its trimmed text is not empty.
int filtersInUse(const QStringList &filters);
