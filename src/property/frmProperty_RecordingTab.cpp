// The Recording tab's handlers: the profile's change mark of its options, list and limit boxes,
// the limit boxes' arrows, and the two "Advance Setting" dialogs. The tab's values reach the
// record only at OK or Apply, and so do the two dialogs': they edit the sheet's copy of the record.
#include "platform/forms/FormInstance.h"
#include "platform/widgets/UpDown.h"
#include "property/frmProperty.h"
#include "property/pages/RecordingPage.h"
#include "recording/RecordingDialogs.h"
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

// Loads the dialog afresh for the sheet's camera, shows it without an owner and unloads it. The
// dialog reads and writes the sheet's copy of the record, so it opens again with what its last OK
// kept; the camera's record takes that at the sheet's OK or Apply, and a Cancel of the sheet
// drops it.
template <class Dialog>
void OpenRecordingDialog(frmProperty& s, forms::FormInstance<Dialog>& form, void (Dialog::*fill)()) {
    TryStep([&] {
        form.unload();
        CameraRecordData* rec = recdialogs::RecordOfCamera(s.m_iActiveCamera);
        if (!rec) return;
        QPointer<frmProperty> sheet = &s;
        QPointer<Dialog> dialog = &form.get();
        dialog->m_iActiveCamera = s.m_iActiveCamera;
        dialog->m_pRecord = &s.m_recordDraft.Edit(*rec);
        // The copy lives in the sheet: a sheet unloaded meanwhile takes the dialog's way out.
        QObject::connect(&s, &QObject::destroyed, dialog.data(), [dialog] {
            dialog->m_pRecord = nullptr;
            dialog->cmdCancel_Click();
        });
        ((*dialog).*fill)();
        dialog->m_bDirtyConfig = false;
        forms::ShowModal(*dialog, nullptr);
        if (sheet && dialog && dialog->m_bDirtyConfig) s.m_bProfileChanged = true;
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
