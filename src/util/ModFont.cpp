#include "util/ModFont.h"

#include "util/RuntimeError.h"

#include <QFontDatabase>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

const char* const kCharsetProperty = "Charset";
const char* const kFontNameProperty = "FontName";

// Installed faces that stand in for a named face this machine lacks, best first.
QStringList substituteCandidates(const QString& face) {
    if (face == kFaceJapanese)
        return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Droid Sans Fallback"), QStringLiteral("IPAGothic"),
                QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")};
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans"),
            QStringLiteral("Nimbus Sans")};
}

// The named face first, so the font keeps its name; a substitute behind it when fontconfig does
// not know the face (without one, fontconfig's own fallback applies).
QStringList familiesFor(const QString& face) {
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(face, Qt::CaseInsensitive)) return {face};
    for (const QString& candidate : substituteCandidates(face))
        if (installed.contains(candidate, Qt::CaseInsensitive)) return {face, candidate};
    return {face};
}

QWidget* requireControl(QWidget* control, const char* routine) {
    if (!control) RaiseError(errObjectVariable, QString(), QLatin1String(routine));
    return control;
}

void applyToControl(QWidget* control, const FontObject& f) {
    control->setFont(f.font);
    control->setProperty(kCharsetProperty, f.charset);
}

}  // namespace

void ApplyProgramFont(FontObject& f, const QString& language, const QString& westernFace, float japaneseSize,
                      int weight, float otherSize) {
    // Only the exact name selects Japanese: "Japanese" or "japanese " do not.
    const bool japanese = language == QLatin1String("japanese");
    f.font.setFamilies(familiesFor(japanese ? kFaceJapanese : westernFace));
    f.font.setPointSizeF(japanese ? japaneseSize : otherSize);
    f.charset = japanese ? kCharsetShiftJis : kCharsetDefault;
    f.font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    f.font.setUnderline(false);
    f.font.setItalic(false);
    f.font.setStrikeOut(false);
}

namespace {

// The control's font with the program's attributes written over it.
FontObject controlFont(const QString& language, QWidget* control, const QString& westernFace, float japaneseSize,
                       int weight, float otherSize) {
    FontObject f{control->font(), FontCharset(control)};
    ApplyProgramFont(f, language, westernFace, japaneseSize, weight, otherSize);
    return f;
}

}  // namespace

void SetFontSansSerif(const QString& language, QWidget* control, float japaneseSize, int weight, float otherSize) {
    requireControl(control, "SetFontSansSerif");
    applyToControl(control, controlFont(language, control, kFaceSansSerif, japaneseSize, weight, otherSize));
}

void SetFontObjectTahoma(const QString& language, FontObject& font, float japaneseSize, int weight, float otherSize) {
    ApplyProgramFont(font, language, kFaceTahoma, japaneseSize, weight, otherSize);
}

void SetFontTahomaWithName(const QString& language, QWidget* control, float japaneseSize, int weight,
                           float otherSize) {
    requireControl(control, "SetFontTahomaWithName");
    const FontObject f = controlFont(language, control, kFaceTahoma, japaneseSize, weight, otherSize);
    applyToControl(control, f);
    control->setProperty(kFontNameProperty, f.font.family());
}

void SetFontTahoma(const QString& language, QWidget* control, float japaneseSize, int weight, float otherSize) {
    requireControl(control, "SetFontTahoma");
    applyToControl(control, controlFont(language, control, kFaceTahoma, japaneseSize, weight, otherSize));
}

int FontCharset(const QWidget* control) {
    return control ? control->property(kCharsetProperty).toInt() : kCharsetDefault;
}
