#pragma once
// The line grammar shared by the program's INI-style files (settings, profiles, language texts,
// toolbar layouts): UTF-8 text, CR LF or LF line ends, blank lines, comment lines that start
// with ";" or "#", "[Section]" lines and "key = value" lines. Each reader adds its own rules.
#include <QByteArray>
#include <QString>

struct IniLine {
    enum Kind {
        Blank,
        Comment,
        Section,
        Key,
        BadSection,  // "[" without the closing "]"
        BadKey,      // neither of the above, or "=" without a key before it
    };
    Kind kind = Blank;
    QString text;   // the line without its surrounding blanks (and line end)
    QString name;   // Section: the name inside the brackets; Key: the key; both trimmed
    QString value;  // Key: everything after the first "=", trimmed
};

// The text of a file's bytes: UTF-8, a leading byte-order mark dropped.
QString IniFileText(const QByteArray& bytes);

// Classifies one line of the text (split at LF; a CR before the LF is blank space).
IniLine ReadIniLine(QStringView line);
