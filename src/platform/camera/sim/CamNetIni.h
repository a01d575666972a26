#pragma once
// The small INI format of camnet.ini: "[Section]" lines, "key=value" lines, comments starting
// with ";" or "#", blank lines; CR LF, LF or a lone CR ends a line. Keys are trimmed; a value is everything after the first "="
// (not trimmed), with "\\", "\n" and "\r" standing for a backslash, LF and CR. Reading keeps
// the line of every section and key so that a fault can be reported where it is.
#include <QByteArray>
#include <QList>
#include <QString>

namespace camsim {

struct IniEntry {
    QString key;
    QString value;
    int line = 0;
};

struct IniSection {
    QString name;
    int line = 0;
    QList<IniEntry> entries;

    void Add(const QString& key, const QString& value) { entries.append({key, value, 0}); }
};

struct IniError {
    int line = 0;
    QString message;
};

// Parses the whole text; false with the first fault in error. Duplicate sections and
// duplicate keys within a section are faults.
bool ParseIni(const QByteArray& text, QList<IniSection>& sections, IniError& error);

// Writes the sections with CR LF line ends; comment lines go first, each prefixed with "; ".
QByteArray WriteIni(const QList<IniSection>& sections, const QStringList& comment = {});

QString EscapeIniValue(const QString& value);
QString UnescapeIniValue(const QString& value);

}  // namespace camsim
