#pragma once
// The INI-file component: holds one INI-style file in memory and reads and writes typed values
// by section and key.
//
// File grammar: "[Section]" lines, then "key = value" lines; ";" or "#" starts a comment line.
// Values are written typed so that ReadKey gives back what was written:
//     s"text"      a string (backslash escapes for "\\", CR, LF and tab)
//     i 123        a 16-bit integer      l 123   a 32-bit integer
//     b -1 / b 0   a Boolean             d 1.5   a floating-point number
//     a ...        a scrambled value (only with an option string)
// A plain value (no type letter) reads as a string, surrounding double quotes removed.
// Lines end in CR LF on write; CR LF or LF is read. Text is UTF-8. Section and key names match
// without regard to case, as INI files do. Save and SaveAs write a temporary file and rename it
// over the target, so a failed write never leaves half a file; the files hold log-ins and
// passwords, so they are written readable and writable by their owner only (0600).
#include <QList>
#include <QString>
#include <QVariant>

class IniFile {
public:
    // The most a settings file (main.ini, a profile, a language file) may hold. The largest the
    // program writes, a profile of 16 cameras with each of their settings as long as a path can
    // be, stays near 4 MB; a language file is a few dozen KB. A file several times that is none
    // of them, and reading it would only hold up the start.
    static constexpr qint64 kMostFileBytes = 16 * 1024 * 1024;

    void SetFileName(const QString& path);
    QString FileName() const { return m_fileName; }
    // Reads the file, which must be a regular file (a link to one is followed) of at most
    // kMostFileBytes: anything else is refused at once, never opened for a read that could wait.
    // Raises File not found (53) when it is missing, Path/File access error (75) when it cannot
    // be read (the file and what it is named when it is no regular file or too large).
    void Load();
    // What keeps the file at path from being loaded, judged from what it is alone ("is a named
    // pipe", "is 40 MB, larger than a settings file can be"); empty when Load may read it.
    static QString Refusal(const QString& path);
    // Load and Save without the file: the text is read or given as it would be in the file
    // (faults are reported under FileName as Load reports them).
    void LoadText(const QByteArray& bytes);
    QByteArray Text() const;
    void Save();
    void SaveAs(const QString& path);
    void WriteKey(const QString& section, const QString& key, const QVariant& value,
                  const QString& option = QString());
    QVariant ReadKey(const QString& section, const QString& key, const QString& option = QString()) const;

    // What the program needs beyond the component's own operations: the sections present.
    QStringList Sections() const;
    void DeleteSection(const QString& section);

    // Writes data to path as Save does: through a temporary file renamed over the target,
    // owner-only. Raises on failure, leaving the target as it was.
    static void WriteFile(const QString& path, const QByteArray& data);

    // The scrambled form used with an option string; exposed for tests. Unscramble (and so
    // ReadKey with an option) raises Invalid file format (321) for a value that Scramble cannot
    // have written: a seed outside 1..FF, a step outside 1..F, a byte that is not 00..FF (the
    // padding after the text included), or no terminating 00.
    static QString Scramble(const QString& plain, const QString& option);
    static QString Unscramble(const QString& stored, const QString& option);

private:
    struct Entry {
        QString key;      // empty for a comment line
        QString raw;      // the value text as in the file (after "="), or the comment line
    };
    struct Section {
        QString name;          // may be empty: "[]" is a section of its own
        QList<Entry> entries;
        bool header = true;    // false only for the lines before the first section header
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QString m_fileName;
    QList<Section> m_sections;
};
