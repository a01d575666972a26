#include "platform/ini/IniLine.h"

QString IniFileText(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

IniLine ReadIniLine(QStringView line) {
    IniLine l;
    l.text = line.trimmed().toString();
    const QString& t = l.text;
    if (t.isEmpty()) return l;
    if (t.startsWith(';') || t.startsWith('#')) {
        l.kind = IniLine::Comment;
    } else if (t.startsWith('[')) {
        l.kind = t.endsWith(']') ? IniLine::Section : IniLine::BadSection;
        if (l.kind == IniLine::Section) l.name = t.mid(1, t.size() - 2).trimmed();
    } else {
        const qsizetype eq = t.indexOf('=');
        l.kind = eq > 0 ? IniLine::Key : IniLine::BadKey;
        if (l.kind == IniLine::Key) {
            l.name = t.left(eq).trimmed();
            l.value = t.mid(eq + 1).trimmed();
        }
    }
    return l;
}
