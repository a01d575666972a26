#include "recording/RecordingDialogs.h"

#include "platform/forms/DialogLayout.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

namespace recdialogs {

CameraRecordData* RecordOfCamera(const QString& slot) {
    CameraRecordData* rec = nullptr;
    TryStep([&slot, &rec] { rec = &CameraRecordAt(val::CInt(slot)); });
    return rec;
}

QFrame* SunkenFrame(QWidget* parent, const char* name) {
    auto* f = forms::Named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

void ApplyButtonTexts(QPushButton* ok, QPushButton* cancel) {
    ok->setText(LangText(QStringLiteral("General"), QStringLiteral("str_cmdOK")));
    cancel->setText(LangText(QStringLiteral("General"), QStringLiteral("str_cmdCancel")));
}

void ApplyDialogFont(const QList<QWidget*>& controls) {
    for (QWidget* w : controls) SetFontSansSerif(CurrentLanguage, w, 9, 400, 8.25f);
}

}  // namespace recdialogs
