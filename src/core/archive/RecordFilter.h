#pragma once

#include "RecordFile.h"

#include <QList>
#include <QString>

#include <stdexcept>
#include <string>

#include <functional>
#include <optional>
#include <string_view>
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

    // What a filter's text is looked for as: its Windows-1252 bytes, A-Z lowered; none when it
    // holds a character no field can contain.
    static std::optional<std::string> needleOf(const QString &text);
    // Bytes with A-Z lowered, as a field is compared.
    static std::string folded(std::string_view bytes);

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

// Where a card field's filter goes among a search's filter fields. A field the search does not
// filter is a wrong table: std::logic_error, when the search window is built.
template <class Fields>
std::size_t filterSlot(const Fields &fields, int field)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (int(fields[i]) == field)
            return i;
    throw std::logic_error("field " + std::to_string(field) + " is not one the search filters");
}

// A search's filters from typed texts, each with the card field it looks in.
template <class Filters, class Fields>
Filters filtersFor(const Fields &fields, const QList<std::pair<int, QString>> &typed)
{
    Filters out;
    for (const auto &[field, text] : typed)
        out[filterSlot(fields, field)] = text;
    return out;
}
