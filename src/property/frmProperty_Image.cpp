// The Image tab's live adjustment: brightness, contrast and hue go to the camera as soon as the
// operator lets go of a slider or leaves a level box, so the preview shows them before anything
// is saved (OK and Apply send them again with the image group; Cancel gives the camera back the
// values read at opening). The preview runs while the Image tab is in front, and shows the date
// display chosen in its list at once.
#include "capture/CameraControls.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/TabControl.h"
#include "property/ImageBoxRules.h"
#include "property/ValidateFilter.h"
#include "property/frmProperty.h"
#include "property/pages/ImagePage.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kSection = QStringLiteral("frmProperty");
const QString kTitle = QStringLiteral("Tarnel");
const QString kImageTab = QStringLiteral("Image");
constexpr int kPushPauseMs = 3000;  // the camera's time to apply a level before the preview shows it

// One adjustment: its slider, its box and its position among SetImageAdjustment's values.
struct Level {
    LevelSlider* slider;
    QLineEdit* box;
    int position;
    const char* nameKey;  // the message line that names the box
};

// OK, Apply and Cancel wait while a level is checked or pushed.
void EnableCommitButtons(frmProperty& s, bool enabled) {
    for (QPushButton* b : {s.cmdApply, s.cmdOK, s.cmdCancel}) b->setEnabled(enabled);
}

void Tell(frmProperty& s, const char* key, int style) {
    forms::MsgBox(LangText(kSection, QString::fromLatin1(key)), style | forms::vbOKOnly, kTitle, &s);
}

// The box's level to the camera's own control, the preview stopped meanwhile. The pause blocks
// everything, so the camera has applied the level when the preview starts again. A level the
// camera does not take stays in the box (OK and Apply send it again) and the operator is told;
// the preview runs again either way. False when the sheet went away while the operator was told.
bool LivePush(frmProperty& s, const Level& l) {
    const QPointer<frmProperty> alive(&s);
    TryStep([&s] { s.Image->camPreview->Disconnect(); });
    const bool taken = TryStep([&s, &l] {
        const auto v = imagebox::AdjustmentValues(l.position, val::CInt(QVariant(l.box->text())));
        cam(s.m_iCtrlIndex).SetImageAdjustment(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    });
    if (taken) forms::Sleep(kPushPauseMs);
    else Tell(s, "str_frmProperty_PushFailed", forms::vbExclamation);
    if (!alive) return false;
    TryStep([&s] { s.Image->camPreview->Connect(); });
    return true;
}

// A mouse button let go over the slider, or a key that moved it let go: the box shows the
// slider's level before the pause, and the camera takes it.
void SliderUp(frmProperty& s, const Level& l) {
    EnableCommitButtons(s, false);
    l.box->setText(QString::number(l.slider->value()));
    l.box->repaint();
    if (!LivePush(s, l)) return;
    EnableCommitButtons(s, true);
}

// Leaving a level box: a level in range moves the slider and goes to the camera; one out of
// range is put to the nearer bound with a message and sent only when the box is left again
// (the sheet counts as cancelled until a completed OK); a text that is no number gives 64.
void CheckImageLevel(frmProperty& s, const Level& l) {
    const QPointer<frmProperty> alive(&s);
    EnableCommitButtons(s, false);
    if (l.box->text().isEmpty()) l.box->setText(QString::number(imagebox::kResetLevel));
    const imagebox::BoxCheck check = imagebox::CheckBoxText(l.box->text());
    switch (check.action) {
    case imagebox::BoxAction::Correct:
        forms::MsgBox(LangText(kSection, QString::fromLatin1(l.nameKey)) + QStringLiteral("\r\n") +
                          LangText(kSection, QStringLiteral("str_frmProperty_Msg55")),
                      forms::vbCritical | forms::vbOKOnly, kTitle, &s);
        if (!alive) return;
        // Box and slider show the same level; the camera gets it when the box is left again.
        l.box->setText(check.text);
        l.slider->setValue(check.level);
        // The operator stays in the box, its text selected, once the leave this check answers
        // is over (the box's own handling of the leave would take the selection away again). A
        // leave by a click on another tab brings the Image tab back.
        QTimer::singleShot(0, l.box, [alive, box = l.box] {
            if (alive && alive->tab->SelectedKey() != kImageTab) TryStep([&alive] { alive->tab->SelectTab(kImageTab); });
            box->setFocus();
            box->selectAll();
        });
        s.Cancel = true;
        break;
    case imagebox::BoxAction::Reset:
        l.box->setText(check.text);
        l.slider->setValue(check.level);
        break;
    case imagebox::BoxAction::Push:
        l.slider->setValue(check.level);
        l.box->setText(QString::number(l.slider->value()));
        if (!LivePush(s, l)) return;
        break;
    }
    EnableCommitButtons(s, true);
}

// The preview runs only while the Image tab is in front; a click on it connects again, also
// when the preview runs.
void tab_TabClick(frmProperty& s, const QString& key) {
    camera::CameraControl* preview = s.Image->camPreview;
    if (key == kImageTab) TryStep([preview] { preview->Connect(); });
    else TryStep([preview] { preview->Disconnect(); });
}

// The preview shows the chosen date display at once; the camera's own control takes it with the
// record at OK or Apply.
void cboDisplayDate_Click(frmProperty& s, int index) {
    if (index < 0) return;
    TryStep([&s, index] { s.Image->camPreview->SetDisplayDateMode(index); });
}

}  // namespace

void frmProperty::ConnectImageHandlers() {
    auto* validate = new ValidateFilter(this);
    const Level levels[] = {{Image->sliImageBrightness, Image->txtImageBrightness, 4, "str_frmProperty_Msg26"},
                            {Image->sliImageContrast, Image->txtImageContrast, 5, "str_frmProperty_Msg27"},
                            {Image->sliImageHue, Image->txtImageHue, 6, "str_frmProperty_Msg28"}};
    for (const Level& l : levels) {
        connect(l.slider, &LevelSlider::MouseUp, this, [this, l] { SliderUp(*this, l); });
        // A keyboard move shows in the box at once and goes to the camera when the key is let go,
        // so that slider, box and camera agree as after a mouse move.
        connect(l.slider, &LevelSlider::KeyMoved, this, [l](int value) { l.box->setText(QString::number(value)); });
        connect(l.slider, &LevelSlider::KeyUp, this, [this, l] { SliderUp(*this, l); });
        validate->Watch(l.box, [this, l] { CheckImageLevel(*this, l); });
    }
    connect(tab, &widgets::TabControl::TabClick, this, [this](const QString& key) { tab_TabClick(*this, key); });
    connect(Image->cboDisplayDate, &QComboBox::currentIndexChanged, this,
            [this](int index) { cboDisplayDate_Click(*this, index); });
    // The profile keeps the date display: leaving the list counts as an edit, changed or not.
    validate->Watch(Image->cboDisplayDate, [this] { m_bProfileChanged = true; });
}
