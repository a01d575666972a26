#include "settings/StoredLimits.h"

#include "settings/modGlobal.h"
#include "util/modValue.h"

namespace stored {
namespace {
// A path: the system takes none longer.
constexpr qsizetype kMostPath = 4096;
// A line of mail addresses, or a mail subject.
constexpr qsizetype kMostMailLine = 4096;
// Every other text: a name, an address, a log-in, a password, a version, a date, a number. A
// camera reports or a box of the program takes far shorter ones; a file name has at most 255 bytes.
constexpr qsizetype kMostText = 255;

int asBoxLength(qsizetype most) { return static_cast<int>(most); }
}  // namespace

qsizetype MostCameraValue(int setting) {
    switch (setting) {
    case cs::AVIFilePath:
    case cs::AVIFilePath2:
    case cs::AVIFilePath3:
    case cs::AVIFilePath4:
    case cs::TempFileName: return kMostPath;
    case cs::MailTo:
    case cs::MailSubject: return kMostMailLine;
    default: return kMostText;
    }
}

int BoxLength(int setting) { return asBoxLength(MostCameraValue(setting)); }

QList<TextLimit> ProfileTextLimits(const QString& section) {
    QList<TextLimit> limits;
    bool numeric = false;
    const int slot = section.toInt(&numeric);
    if (numeric && slot >= 0 && slot < kMaxCameras && section == QString::number(slot)) {
        const auto& names = CameraSettingNames();
        for (int s = 0; s < kNumSettings; ++s) limits.append({names[s], MostCameraValue(s)});
    } else if (val::TextEquals(section, "Column")) {
        limits.append({"NumOfColumn", kMostText});
        for (int i = 0; i < kMaxColumns; ++i) limits.append({QString::number(i), kMostText});
    } else if (section.startsWith("Column_", Qt::CaseInsensitive)) {
        for (const char* key : {"Caption", "Width", "Hide"}) limits.append({key, kMostText});
    } else if (val::TextEquals(section, "General")) {
        for (const char* key : {"Toolbar", "Statusbar"}) limits.append({key, kMostText});
    } else if (val::TextEquals(section, "Camera")) {
        limits.append({"NumOfCamera", kMostText});
    }
    return limits;
}

// The language names a file of the lang folder; the last profile is a path; the log-in name and
// the proxy host are held to a path's length.
const QList<TextLimit>& MainIniTextLimits() {
    static const QList<TextLimit> limits = {
        {"LanguageConfig", kMostText}, {"PrivateConfig", kMostPath}, {"UserName", kMostPath}, {"ProxyHost", kMostPath}};
    return limits;
}

int MainIniBoxLength(const QString& key) {
    for (const TextLimit& limit : MainIniTextLimits())
        if (val::TextEquals(limit.key, key)) return asBoxLength(limit.most);
    return asBoxLength(kMostText);
}

namespace {
// text cut to most units; a character outside the basic plane is two units: it goes whole or not
// at all.
QString cut(const QString& text, qsizetype most) {
    if (text.size() <= most) return text;
    return text.left(text.at(most - 1).isHighSurrogate() ? most - 1 : most);
}
}  // namespace

QVariant Kept(int setting, const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return value;
    const qsizetype most = MostCameraValue(setting);
    return value.toString().size() <= most ? value : QVariant(cut(value.toString(), most));
}

QString KeptProfileText(const QString& section, const QString& key, const QString& text) {
    for (const TextLimit& limit : ProfileTextLimits(section))
        if (val::TextEquals(limit.key, key)) return cut(text, limit.most);
    return text;
}

void KeepWithinLimits(CameraRecordData& rec) {
    for (int s = 0; s < kNumSettings; ++s) rec[s] = Kept(s, rec[s]);
}
}  // namespace stored
