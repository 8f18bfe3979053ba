/*
 * Reads and rewrites single INI values while keeping the file's other bytes as they were.
 * splitLines keeps each line with its own line ending, so a rewrite reproduces CRLF and LF as
 * found. sectionName and keyValue decode lines from Windows-1252 and compare names without regard
 * to ASCII case. readStringFrom and withString both act only on the first section of the given
 * name. writeString reads the existing file, passes it through withString, and saves the result
 * with fileio::saveToFile.
 */
#include "IniFile.h"

#include "Cp1252.h"
#include "TextUtil.h"

#include "SaveFile.h"

#include <QFile>

#include <optional>
#include <vector>

namespace ini {

namespace {

// Keeping the line ending apart lets withString replace a line's text and keep the ending it had.
struct Line {
    QByteArray raw; // without its line break
    QByteArray eol; // "\r\n", "\n" or empty for a last line without a break
};

// Empty input gives no lines, and a trailing "\n" produces no extra empty line.
std::vector<Line> splitLines(const QByteArray &data)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype nl = data.indexOf('\n', start);
        if (nl < 0) {
            lines.push_back({data.mid(start), {}});
            break;
        }
        qsizetype end = nl;
        QByteArray eol = "\n";
        // Only a '\r' directly before '\n' joins the ending; a '\r' elsewhere stays in the text.
        if (end > start && data[end - 1] == '\r') {
            --end;
            eol = "\r\n";
        }
        lines.push_back({data.mid(start, end - start), eol});
        start = nl + 1;
    }
    return lines;
}

std::optional<QString> sectionName(const QByteArray &raw)
{
    const QString t = text::trimmed(cp1252::decode(raw));
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    // "[ Name ]" gives "Name"; without a ']' the rest of the line is the name.
    return text::trimmed(QStringView(t).sliced(1, (close < 0 ? t.size() : close) - 1));
}

// Key and value of a "key=value" line; nothing for comments, sections and blank lines.
std::optional<std::pair<QString, QString>> keyValue(const QByteArray &raw)
{
    const QString t = cp1252::decode(raw);
    const QString trimmedLine = text::trimmed(t);
    if (trimmedLine.isEmpty() || trimmedLine.startsWith(u';') || trimmedLine.startsWith(u'['))
        return std::nullopt;
    // The first '=' splits the line, so a value may itself contain '='.
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    QString value = text::trimmed(QStringView(t).sliced(eq + 1));
    // Matching quotes around the whole value are removed, so "'abc'" reads as abc.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return std::make_pair(text::trimmed(QStringView(t).first(eq)), value);
}

bool sameName(const QString &a, const QString &b)
{
    return text::upperAscii(a) == text::upperAscii(b);
}

} // namespace

QString readString(const QString &path, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    return readStringFrom(file.readAll(), section, key, defaultValue);
}

QString readStringFrom(const QByteArray &content, const QString &section, const QString &key,
                       const QString &defaultValue)
{
    bool inSection = false;
    for (const Line &line : splitLines(content)) {
        if (auto name = sectionName(line.raw)) {
            if (inSection)
                break; // Windows reads the first section of that name only
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (auto kv = keyValue(line.raw); kv && sameName(kv->first, key))
            return kv->second;
    }
    return defaultValue;
}

QByteArray withString(const QByteArray &existing, const QString &section, const QString &key,
                      const QString &value)
{
    std::vector<Line> lines = splitLines(existing);
    const QByteArray keyLine = cp1252::encode(key) + '=' + cp1252::encode(value);
    const QByteArray crlf = "\r\n";

    qsizetype sectionAt = -1;
    qsizetype lastContent = -1; // last non-blank line of the section
    // Set once the key's line is replaced, which ends the scan.
    bool done = false;
    for (qsizetype i = 0; i < qsizetype(lines.size()) && !done; ++i) {
        if (auto name = sectionName(lines[i].raw)) {
            // A later section with the same name is left untouched, matching how readStringFrom
            // reads.
            if (sectionAt >= 0)
                break;
            if (sameName(*name, section)) {
                sectionAt = i;
                lastContent = i;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        // A new key goes after the section's last non-blank line, ahead of the blank lines before
        // the next section.
        if (!text::isBlank(cp1252::decode(lines[i].raw)))
            lastContent = i;
        if (auto kv = keyValue(lines[i].raw); kv && sameName(kv->first, key)) {
            // The old line's ending is kept; its spacing and quotes are replaced by the plain
            // key=value.
            lines[i].raw = keyLine;
            done = true;
        }
    }
    if (!done) {
        if (sectionAt >= 0) {
            // A last line without a break gets CRLF, so the inserted line does not join it.
            if (lines[lastContent].eol.isEmpty())
                lines[lastContent].eol = crlf;
            lines.insert(lines.begin() + lastContent + 1, Line{keyLine, crlf});
        } else {
            if (!lines.empty() && lines.back().eol.isEmpty())
                lines.back().eol = crlf;
            lines.push_back({'[' + cp1252::encode(section) + ']', crlf});
            lines.push_back({keyLine, crlf});
        }
    }

    QByteArray out;
    out.reserve(existing.size() + keyLine.size() + 64);
    for (const Line &line : lines)
        out += line.raw + line.eol;

    return out;
}

bool writeString(const QString &path, const QString &section, const QString &key,
                 const QString &value)
{
    QByteArray existing;
    QFile file(path);
    // A missing file starts from empty content; a file that exists but cannot be read fails
    // instead of being overwritten.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        existing = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    // Writing through saveToFile leaves the previous file intact if the save fails.
    return fileio::saveToFile(path, withString(existing, section, key, value));
}

} // namespace ini
