#include "platform/ini/IniFile.h"

#include "platform/files/ReadFile.h"
#include "platform/forms/WholeFile.h"
#include "platform/ini/IniLine.h"
#include "util/RuntimeError.h"

#include <QRandomGenerator>

namespace {
QString escapeText(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

QString unescapeText(const QString& s) {
    if (!s.contains(u'\\')) return s;  // the common case, and a huge value read at copying speed
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const QChar n = s[i + 1];
            if (n == '\\') { out += '\\'; ++i; continue; }
            if (n == 'r') { out += '\r'; ++i; continue; }
            if (n == 'n') { out += '\n'; ++i; continue; }
            if (n == 't') { out += '\t'; ++i; continue; }
        }
        out += s[i];
    }
    return out;
}

QString encodeValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::SChar: case QMetaType::UChar:
        return "i " + QString::number(v.toInt());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::LongLong:
    case QMetaType::ULong: case QMetaType::ULongLong:
        return "l " + QString::number(v.toLongLong());
    case QMetaType::Bool:
        return v.toBool() ? "b -1" : "b 0";
    case QMetaType::Double: case QMetaType::Float:
        return "d " + QString::number(v.toDouble(), 'g', 17);
    default:
        return "s\"" + escapeText(v.isValid() ? v.toString() : QString()) + "\"";
    }
}

// Reads a typed value; a value that does not follow the typed form is a plain string.
QVariant decodeValue(const QString& raw) {
    const QString t = raw.trimmed();
    if (t.size() >= 3 && t.startsWith("s\"") && t.endsWith('"'))
        return unescapeText(t.mid(2, t.size() - 3));
    if (t.size() >= 3 && t[1] == ' ') {
        const QString body = t.mid(2).trimmed();
        bool ok = false;
        switch (t[0].unicode()) {
        case 'i': { const int n = body.toInt(&ok); if (ok && n >= -32768 && n <= 32767) return QVariant::fromValue<short>(short(n)); break; }
        case 'l': { const qlonglong n = body.toLongLong(&ok); if (ok) return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n); break; }
        case 'b': { const int n = body.toInt(&ok); if (ok) return QVariant(n != 0); break; }
        case 'd': { const double d = body.toDouble(&ok); if (ok) return d; break; }
        default: break;
        }
    }
    if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"')) return t.mid(1, t.size() - 2);
    return t;
}

// A fixed pad mixed into the scrambled form, with a key stream from the option string.
constexpr unsigned char kPad[20] = {0x50, 0x49, 0x89, 0xC8, 0x67, 0x12, 0xCD, 0x3A, 0x0A, 0x79,
                                    0xF1, 0x46, 0xCB, 0xFB, 0x80, 0x4C, 0x55, 0x9F, 0x97, 0xEA};

// The seeds and steps that Scramble chooses; a stored value with any other is not one it wrote.
constexpr unsigned kMaxSeed = 0xFF;
constexpr unsigned kMaxStep = 0xF;

// Unsigned throughout: for the seeds and steps above it gives what the signed form gave.
unsigned char keyStream(const QByteArray& key, unsigned seed, unsigned step, unsigned i) {
    const size_t at = key.isEmpty() ? 0 : (size_t(seed) + size_t(i) * step) % size_t(key.size());
    const unsigned char k = key.isEmpty() ? 0 : static_cast<unsigned char>(key[qsizetype(at)]);
    return static_cast<unsigned char>(k ^ ((seed * 7u + i * 29u) & 0xFFu) ^ kPad[i % 20] ^ (i / 20));
}

// A stored value that Scramble cannot have written.
[[noreturn]] void raiseNotScrambled() { RaiseError(errInvalidFileFormat, "Scrambled value expected", "IniFile"); }

// A seed or step field of a scrambled value: hexadecimal, 1 to max.
unsigned scrambleParameter(const QString& field, unsigned max) {
    bool ok = false;
    const uint n = field.toUInt(&ok, 16);
    if (!ok || n < 1 || n > max) raiseNotScrambled();
    return n;
}
}  // namespace

QString IniFile::Scramble(const QString& plain, const QString& option) {
    const QByteArray key = option.toUtf8();
    const QByteArray text = plain.toUtf8();
    const unsigned seed = QRandomGenerator::global()->bounded(1u, kMaxSeed + 1);
    const unsigned step = QRandomGenerator::global()->bounded(1u, kMaxStep + 1);
    const int count = std::max<int>(20, ((text.size() + 1 + 19) / 20) * 20);
    QString out = QString("a %1 %2").arg(seed, 0, 16).arg(step, 0, 16).toUpper();
    out[0] = 'a';
    for (int i = 0; i < count; ++i) {
        unsigned char p = i < text.size() ? static_cast<unsigned char>(text[i])
                        : i == text.size() ? 0 : static_cast<unsigned char>(QRandomGenerator::global()->bounded(256));
        out += QString(" %1").arg(p ^ keyStream(key, seed, step, unsigned(i)), 2, 16, QChar('0')).toUpper();
    }
    return out;
}

QString IniFile::Unscramble(const QString& stored, const QString& option) {
    const QStringList parts = stored.trimmed().split(' ', Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts[0] != "a") raiseNotScrambled();
    const unsigned seed = scrambleParameter(parts[1], kMaxSeed);
    const unsigned step = scrambleParameter(parts[2], kMaxStep);
    const QByteArray key = option.toUtf8();
    // Every byte is checked, the padding after the terminating 0 too: a value damaged anywhere is
    // not one Scramble wrote.
    QByteArray bytes;
    for (qsizetype i = 3; i < parts.size(); ++i) {
        bool ok = false;
        const uint b = parts[i].toUInt(&ok, 16);
        if (!ok || b > 255) raiseNotScrambled();
        bytes += static_cast<char>(b);
    }
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char p = static_cast<unsigned char>(bytes[i]) ^ keyStream(key, seed, step, unsigned(i));
        if (p == 0) return QString::fromUtf8(text);
        text += static_cast<char>(p);
    }
    raiseNotScrambled();  // Scramble always writes the terminating 0
}

void IniFile::SetFileName(const QString& path) { m_fileName = path; }

namespace {
const QString kFileKind = QStringLiteral("a settings file");
}

QString IniFile::Refusal(const QString& path) { return files::Refusal(path, kMostFileBytes, kFileKind); }

void IniFile::Load() {
    QByteArray bytes;
    QString why;
    switch (files::ReadRegularFile(m_fileName, kMostFileBytes, &bytes, &why, kFileKind)) {
    case files::ReadFault::None: break;
    case files::ReadFault::Missing: RaiseError(errFileNotFound, QString(), "IniFile");
    case files::ReadFault::Unreadable: RaiseError(errPathFileAccess, QString(), "IniFile");
    case files::ReadFault::NotRegular:
    case files::ReadFault::TooLarge:
        RaiseError(errPathFileAccess, QStringLiteral("The file %1 %2.").arg(m_fileName, why), "IniFile");
    }
    LoadText(bytes);
}

void IniFile::LoadText(const QByteArray& bytes) {
    QList<Section> sections;
    sections.append(Section{QString(), {}, false});  // lines before the first section header
    // Line by line in place: a file of megabytes is copied no more often than it must be.
    const QString text = IniFileText(bytes);
    qsizetype from = 0;
    for (int n = 0; from <= text.size(); ++n) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0) end = text.size();
        const IniLine line = ReadIniLine(QStringView(text).mid(from, end - from));
        from = end + 1;
        switch (line.kind) {
        case IniLine::Blank: break;
        case IniLine::Comment: sections.last().entries.append(Entry{QString(), line.text}); break;
        case IniLine::Section: sections.append(Section{line.name, {}}); break;
        case IniLine::Key: sections.last().entries.append(Entry{line.name, line.value}); break;
        case IniLine::BadSection:
            RaiseError(errInvalidFileFormat, QString("Bad section line %1 in %2").arg(n + 1).arg(m_fileName), "IniFile");
        case IniLine::BadKey:
            RaiseError(errInvalidFileFormat, QString("Bad line %1 in %2").arg(n + 1).arg(m_fileName), "IniFile");
        }
    }
    m_sections = sections;
}

QByteArray IniFile::Text() const {
    // Piece by piece into one buffer: a profile has over a thousand lines.
    qsizetype size = 0;
    for (const Section& s : m_sections) {
        size += s.name.size() + 4;
        for (const Entry& e : s.entries) size += e.key.size() + e.raw.size() + 6;
    }
    QString out;
    out.reserve(size);
    for (const Section& s : m_sections) {
        if (s.header) out.append(u'[').append(s.name).append(u"]\r\n");
        for (const Entry& e : s.entries) {
            if (!e.key.isEmpty()) out.append(u'\t').append(e.key).append(u" = ");
            out.append(e.raw).append(u"\r\n");
        }
    }
    return out.toUtf8();
}

void IniFile::WriteFile(const QString& path, const QByteArray& data) {
    if (path.isEmpty()) RaiseError(errBadFileName, QString(), "IniFile");
    // Owner-only: the files hold log-ins and passwords.
    const QString problem = forms::WriteWholeFile(path, data, forms::kOwnerOnly);
    if (!problem.isEmpty())
        RaiseError(errDeviceIO, QString("The file %1 was not saved: %2.").arg(path, problem),
                   "IniFile");
}

void IniFile::Save() { WriteFile(m_fileName, Text()); }

void IniFile::SaveAs(const QString& path) { WriteFile(path, Text()); }

IniFile::Section* IniFile::findSection(const QString& name) {
    for (Section& s : m_sections)
        if (s.header && s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    return const_cast<IniFile*>(this)->findSection(name);
}

void IniFile::WriteKey(const QString& section, const QString& key, const QVariant& value, const QString& option) {
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || key.contains('=') || section.contains(']'))
        RaiseError(errInvalidCall, QString(), "IniFile");
    const QString raw = option.isEmpty() ? encodeValue(value)
                                         : Scramble(value.isValid() ? value.toString() : QString(), option);
    Section* s = findSection(section);
    if (!s) {
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    for (Entry& e : s->entries) {
        if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.raw = raw;
            return;
        }
    }
    s->entries.append(Entry{key, raw});
}

QVariant IniFile::ReadKey(const QString& section, const QString& key, const QString& option) const {
    const Section* s = findSection(section);
    if (!s) return QString("");
    for (const Entry& e : s->entries) {
        if (e.key.isEmpty() || e.key.compare(key, Qt::CaseInsensitive) != 0) continue;
        if (!option.isEmpty() && e.raw.startsWith("a ")) return Unscramble(e.raw, option);
        return decodeValue(e.raw);
    }
    return QString("");
}

QStringList IniFile::Sections() const {
    QStringList out;
    for (const Section& s : m_sections)
        if (s.header) out << s.name;
    return out;
}

void IniFile::DeleteSection(const QString& section) {
    m_sections.removeIf([&](const Section& s) {
        return s.header && s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
}
