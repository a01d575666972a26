#include "platform/camera/sim/CamNetIni.h"

#include "platform/ini/IniLine.h"

#include <QSet>
#include <QStringList>

namespace camsim {

QString EscapeIniValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == '\\') out += QStringLiteral("\\\\");
        else if (c == '\n') out += QStringLiteral("\\n");
        else if (c == '\r') out += QStringLiteral("\\r");
        else out += c;
    }
    return out;
}

QString UnescapeIniValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const QChar n = value[i + 1];
            if (n == '\\' || n == 'n' || n == 'r') {
                out += n == '\\' ? QChar('\\') : n == 'n' ? QChar('\n') : QChar('\r');
                ++i;
                continue;
            }
        }
        out += c;  // a lone backslash stays as written
    }
    return out;
}

bool ParseIni(const QByteArray& text, QList<IniSection>& sections, IniError& error) {
    sections.clear();
    QSet<QString> sectionNames;
    QSet<QString> keys;
    // CR LF, LF and a lone CR each end a line: a file saved by an editor that ends lines with CR
    // alone must not read as one long line. A CR inside a value is always written escaped.
    QString all = IniFileText(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace('\r', '\n');
    const QStringList lines = all.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString& line = lines[i];
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#')) continue;
        if (trimmed.startsWith('[')) {
            if (!trimmed.endsWith(']') || trimmed.size() < 3) {
                error = {lineNo, QStringLiteral("a section line must read [Name]")};
                return false;
            }
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            if (sectionNames.contains(name.toLower())) {
                error = {lineNo, QStringLiteral("section [%1] appears twice").arg(name)};
                return false;
            }
            sectionNames.insert(name.toLower());
            keys.clear();
            sections.append({name, lineNo, {}});
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) {
            error = {lineNo, QStringLiteral("a line must be [Section] or key=value")};
            return false;
        }
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty()) {
            error = {lineNo, QStringLiteral("the key before \"=\" is missing")};
            return false;
        }
        if (sections.isEmpty()) {
            error = {lineNo, QStringLiteral("key \"%1\" stands before the first section").arg(key)};
            return false;
        }
        if (keys.contains(key)) {
            error = {lineNo, QStringLiteral("key \"%1\" appears twice in [%2]").arg(key, sections.last().name)};
            return false;
        }
        keys.insert(key);
        sections.last().entries.append({key, UnescapeIniValue(line.mid(eq + 1)), lineNo});
    }
    return true;
}

QByteArray WriteIni(const QList<IniSection>& sections, const QStringList& comment) {
    QString out;
    for (const QString& c : comment) out += QStringLiteral("; ") + c + QStringLiteral("\r\n");
    for (const IniSection& s : sections) {
        if (!out.isEmpty()) out += QStringLiteral("\r\n");
        out += '[' + s.name + QStringLiteral("]\r\n");
        for (const IniEntry& e : s.entries) out += e.key + '=' + EscapeIniValue(e.value) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

}  // namespace camsim
