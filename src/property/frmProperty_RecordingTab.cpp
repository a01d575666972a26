// The Recording tab's handlers: the profile's change mark of its options, list and limit boxes,
// the limit boxes' arrows, and the two "Advance Setting" dialogs. The tab's values reach the
// record only at OK or Apply; the two dialogs write the record themselves at their own OK.
#include "capture/WindowHooks.h"
#include "platform/forms/FormInstance.h"
#include "platform/widgets/UpDown.h"
#include "property/frmProperty.h"
#include "property/pages/RecordingPage.h"
#include "recording/RecordingRules.h"
#include "recording/frmMotionSetting.h"
#include "recording/frmSchedule.h"
#include "util/RuntimeError.h"

#include <QPointer>

namespace {

// An edit of a value the profile keeps; filling the tab from the camera is no edit.
void MarkProfileChanged(frmProperty& s) {
    if (!s.m_bLoading) s.m_bProfileChanged = true;
}

// A limit box holds two digits: a third character typed keeps the last two.
void LimitBoxChange(frmProperty& s, QLineEdit* box) {
    if (s.m_bLoading) return;
    s.m_bProfileChanged = true;
    const QString kept = recrules::LastTwoCharacters(box->text());
    if (kept != box->text()) box->setText(kept);
}

// An arrow works on what the box shows, not on the up-down's own value: no number or one out of
// range gives the box's default, the ends of the range stay where they are.
void StepLimitBox(widgets::UpDown* ud, QLineEdit* box, const recrules::LimitBox& range, int direction) {
    const int value = recrules::StepLimit(box->text(), direction, range);
    ud->SetValue(value);
    box->setText(QString::number(value));
}

void ConnectArrows(frmProperty& s, widgets::UpDown* ud, QLineEdit* box, const recrules::LimitBox& range) {
    ud->SetAutoStep(false);
    QObject::connect(ud, &widgets::UpDown::UpClick, &s, [ud, box, range] { StepLimitBox(ud, box, range, 1); });
    QObject::connect(ud, &widgets::UpDown::DownClick, &s, [ud, box, range] { StepLimitBox(ud, box, range, -1); });
    QObject::connect(box, &QLineEdit::textChanged, &s, [&s, box] { LimitBoxChange(s, box); });
}

// Loads the dialog afresh for the sheet's camera, shows it without an owner and unloads it. When
// its OK wrote the record the profile is marked changed at once: a later Cancel of the sheet
// leaves what the dialog wrote.
template <class Dialog>
void OpenRecordingDialog(frmProperty& s, forms::FormInstance<Dialog>& form, void (Dialog::*fill)()) {
    TryStep([&] {
        form.unload();
        QPointer<Dialog> dialog = &form.get();
        dialog->m_iActiveCamera = s.m_iActiveCamera;
        ((*dialog).*fill)();
        dialog->m_bDirtyConfig = false;
        forms::ShowModal(*dialog, nullptr);
        if (dialog && dialog->m_bDirtyConfig) CallHook(CaptureHooks().profileChanged);
    });
    form.unload();
}

}  // namespace

void frmProperty::ConnectRecordingTabHandlers() {
    RecordingPage* p = Recording;
    for (QRadioButton* option :
         {p->optFullTime, p->optDynamic, p->optNone, p->optSchedule, p->optMotion, p->optByFileSize, p->optByTime})
        connect(option, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen) MarkProfileChanged(*this);
        });
    connect(p->cboKBytesPerSecond, &QComboBox::currentIndexChanged, this, [this] { MarkProfileChanged(*this); });
    ConnectArrows(*this, p->udLimitFileSize, p->txtLimitFileSize, recrules::kFileSizeLimit);
    ConnectArrows(*this, p->udLimitTime, p->txtLimitTime, recrules::kTimeLimit);
    connect(p->cmdScheduleSetting, &QPushButton::clicked, this,
            [this] { OpenRecordingDialog(*this, frmScheduleForm(), &frmSchedule::LoadScheduleSettings); });
    connect(p->cmdMotionActiveSetting, &QPushButton::clicked, this,
            [this] { OpenRecordingDialog(*this, frmMotionSettingForm(), &frmMotionSetting::LoadMotionSettings); });
}
