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
// over the target, so a failed write never leaves half a file.
#include <QList>
#include <QString>
#include <QVariant>

class IniFile {
public:
    void SetFileName(const QString& path);
    QString FileName() const { return m_fileName; }
    void Load();
    void Save();
    void SaveAs(const QString& path);
    void WriteKey(const QString& section, const QString& key, const QVariant& value,
                  const QString& option = QString());
    QVariant ReadKey(const QString& section, const QString& key, const QString& option = QString()) const;

    // What the program needs beyond the component's own operations: the sections present.
    QStringList Sections() const;
    void DeleteSection(const QString& section);

    // Test seam: the next write stops with a failure after this many bytes (-1: off).
    static void FailNextWriteAfter(qint64 bytes);

    // The scrambled form used with an option string; exposed for tests.
    static QString Scramble(const QString& plain, const QString& option);
    static QString Unscramble(const QString& stored, const QString& option);

private:
    struct Entry {
        QString key;      // empty for a comment line
        QString raw;      // the value text as in the file (after "="), or the comment line
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    void writeTo(const QString& path) const;
    QByteArray serialize() const;

    QString m_fileName;
    QList<Section> m_sections;
};
