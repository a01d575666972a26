#include "recording/frmMotionSetting.h"

#include "capture/CameraControls.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/DialogLayout.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "recording/RecordingDialogs.h"
#include "recording/RecordingRules.h"
#include "settings/CameraRecord.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QSlider>

namespace {
const QString kSection = QStringLiteral("frmMotionSetting");
// The character of the capability string that marks a camera without trigger outputs.
constexpr int kNoTriggersFlag = 9;

QLineEdit* box(QWidget* parent, const char* name) { return forms::Named(new QLineEdit(parent), name); }
// A box whose text the record keeps as setting: it takes no more than the profile can hold.
QLineEdit* storedBox(QWidget* parent, const char* name, int setting) {
    QLineEdit* b = box(parent, name);
    b->setMaxLength(stored::BoxLength(setting));
    return b;
}
QCheckBox* check(QWidget* parent, const char* name, const char* caption) {
    return forms::Named(new QCheckBox(QString::fromLatin1(caption), parent), name);
}

// The record's settings of trigger output 1 or 2.
struct TriggerSettings {
    QVariant& enable;
    QVariant& onTime;
    QVariant& interval;
};
TriggerSettings triggerSettings(CameraRecordData& rec, int output) {
    if (output == 1) return {rec.Trigger1Enable(), rec.Trigger1OnTime(), rec.Trigger1Interval()};
    return {rec.Trigger2Enable(), rec.Trigger2OnTime(), rec.Trigger2Interval()};
}

void enableAll(const QList<QWidget*>& controls, bool on) {
    for (QWidget* w : controls) w->setEnabled(on);
}
}  // namespace

frmMotionSetting::frmMotionSetting(QWidget* parent) : CancelDialog(parent) {
    setObjectName(QStringLiteral("frmMotionSetting"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Motion Setting"));
    BuildControls();
    BuildLayout();
    ConnectRules();
}

void frmMotionSetting::BuildControls() {
    Frame1 = recdialogs::SunkenFrame(this, "Frame1");
    QWidget* f = Frame1;
    chkMotion = check(f, "chkMotion", "Motion Detection");
    labSensitivity = forms::Label(f, "labSensitivity", "Sensitivity Level:");
    Slider1 = forms::Named(new QSlider(Qt::Horizontal, f), "Slider1");
    Slider1->setRange(recrules::kSensitivityMin, recrules::kSensitivityMax);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(1);
    Slider1->setTickPosition(QSlider::TicksBothSides);
    Slider1->setTickInterval(1);
    Slider1->setValue(15);
    labMin = forms::Label(f, "labMin", "Min");
    labMax = forms::Label(f, "labMax", "Max");
    chkAlarm = check(f, "chkAlarm", "Alarm Beep");
    chkSendEMail = check(f, "chkSendEMail", "Send E-Mail");
    labMailServer = forms::Label(f, "labMailServer", "Mail Server:");
    txtMailServer = storedBox(f, "txtMailServer", cs::MailServer);
    labAccNo = forms::Label(f, "labAccNo", "AccNo");
    txtAccNo = storedBox(f, "txtAccNo", cs::MailAccNo);
    labPWD = forms::Label(f, "labPWD", "PWD");
    txtPWD = storedBox(f, "txtPWD", cs::MailPWD);
    labFrom = forms::Label(f, "labFrom", "From:");
    txtFrom = storedBox(f, "txtFrom", cs::MailFrom);
    labTo = forms::Label(f, "labTo", "To:");
    txtTo = storedBox(f, "txtTo", cs::MailTo);
    labSubject = forms::Label(f, "labSubject", "Subject:");
    txtSubject = storedBox(f, "txtSubject", cs::MailSubject);
    labNextTime = forms::Label(f, "labNextTime", "Send  Next  Image  After");
    txtNextTime = storedBox(f, "txtNextTime", cs::SendNextTime);
    labSec = forms::Label(f, "labSec", "sec");
    ChkTrigger1 = check(f, "ChkTrigger1", "Force Trigger1 ON");
    LabTrigger1OnTime = forms::Label(f, "LabTrigger1OnTime", "Time  : ");
    txtTrigger1sec = box(f, "txtTrigger1sec");
    LabTrigger1sec = forms::Label(f, "LabTrigger1sec", "sec");
    LabTrigger1Interval = forms::Label(f, "LabTrigger1Interval", "Trigger1 output time interval  : ");
    txtTrigger1min = box(f, "txtTrigger1min");
    LabTrigger1min = forms::Label(f, "LabTrigger1min", "min");
    ChkTrigger2 = check(f, "ChkTrigger2", "Force Trigger2 On");
    LabTrigger2OnTime = forms::Label(f, "LabTrigger2OnTime", "Time  : ");
    txtTrigger2sec = box(f, "txtTrigger2sec");
    LabTrigger2sec = forms::Label(f, "LabTrigger2sec", "sec");
    LabTrigger2Interval = forms::Label(f, "LabTrigger2Interval", "Trigger2 output time interval  : ");
    txtTrigger2min = box(f, "txtTrigger2min");
    LabTrigger2min = forms::Label(f, "LabTrigger2min", "min");
    cmdOK = forms::Button(this, "cmdOK", "&Ok");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    // Enter in a box presses no button.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
}

void frmMotionSetting::BuildLayout() {
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{labSensitivity, Slider1},
                                {labMailServer, txtMailServer},
                                {labAccNo, txtAccNo},
                                {labPWD, txtPWD},
                                {labFrom, txtFrom},
                                {labTo, txtTo},
                                {labSubject, txtSubject},
                                {labNextTime, txtNextTime},
                                {LabTrigger1OnTime, txtTrigger1sec},
                                {LabTrigger1Interval, txtTrigger1min},
                                {LabTrigger2OnTime, txtTrigger2sec},
                                {LabTrigger2Interval, txtTrigger2min}})
        label->setBuddy(field);
    for (QLineEdit* b : {txtNextTime, txtTrigger1sec, txtTrigger1min, txtTrigger2sec, txtTrigger2min})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);

    auto* grid = new QGridLayout(Frame1);
    int row = 0;
    grid->addWidget(chkMotion, row++, 0, 1, 4);
    grid->addWidget(labSensitivity, row++, 0, 1, 4);
    grid->addWidget(Slider1, row++, 0, 1, 4);
    auto* ends = new QHBoxLayout;
    ends->addWidget(labMin);
    ends->addStretch();
    ends->addWidget(labMax);
    grid->addLayout(ends, row++, 0, 1, 4);
    grid->addWidget(chkAlarm, row++, 0, 1, 4);
    grid->addWidget(chkSendEMail, row++, 0, 1, 4);
    auto wide = [&](QLabel* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1, 1, 3);
    };
    wide(labMailServer, txtMailServer);
    auto* account = new QHBoxLayout;
    account->addWidget(txtAccNo);
    account->addSpacing(8);
    account->addWidget(labPWD);
    account->addWidget(txtPWD);
    grid->addWidget(labAccNo, row, 0);
    grid->addLayout(account, row++, 1, 1, 3);
    wide(labFrom, txtFrom);
    wide(labTo, txtTo);
    wide(labSubject, txtSubject);
    auto number = [&](QLabel* label, QLineEdit* field, QLabel* unit) {
        grid->addWidget(label, row, 0, 1, 2, Qt::AlignRight);
        grid->addWidget(field, row, 2);
        grid->addWidget(unit, row++, 3);
    };
    number(labNextTime, txtNextTime, labSec);
    grid->addWidget(ChkTrigger1, row, 0);
    grid->addWidget(LabTrigger1OnTime, row, 1, Qt::AlignRight);
    grid->addWidget(txtTrigger1sec, row, 2);
    grid->addWidget(LabTrigger1sec, row++, 3);
    number(LabTrigger1Interval, txtTrigger1min, LabTrigger1min);
    grid->addWidget(ChkTrigger2, row, 0);
    grid->addWidget(LabTrigger2OnTime, row, 1, Qt::AlignRight);
    grid->addWidget(txtTrigger2sec, row, 2);
    grid->addWidget(LabTrigger2sec, row++, 3);
    number(LabTrigger2Interval, txtTrigger2min, LabTrigger2min);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 160);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(forms::ButtonRow({cmdOK, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmMotionSetting::ConnectRules() {
    connect(chkSendEMail, &QCheckBox::toggled, this, &frmMotionSetting::chkSendEMail_Click);
    connect(ChkTrigger1, &QCheckBox::toggled, this, &frmMotionSetting::ChkTrigger1_Click);
    connect(ChkTrigger2, &QCheckBox::toggled, this, &frmMotionSetting::ChkTrigger2_Click);
    connect(txtNextTime, &QLineEdit::textChanged, this, &frmMotionSetting::txtNextTime_Change);
    connect(txtTrigger1sec, &QLineEdit::textChanged, this, &frmMotionSetting::txtTrigger1sec_Change);
    connect(txtTrigger1min, &QLineEdit::textChanged, this, &frmMotionSetting::txtTrigger1min_Change);
    connect(txtTrigger2sec, &QLineEdit::textChanged, this, &frmMotionSetting::txtTrigger2sec_Change);
    connect(txtTrigger2min, &QLineEdit::textChanged, this, &frmMotionSetting::txtTrigger2min_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmMotionSetting::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMotionSetting::cmdCancel_Click);
}

QList<QWidget*> frmMotionSetting::MailFields() const {
    return {labMailServer, txtMailServer, labAccNo,   txtAccNo,   labPWD,      txtPWD,      labFrom, txtFrom,
            labTo,         txtTo,         labSubject, txtSubject, labNextTime, txtNextTime, labSec};
}

QList<QWidget*> frmMotionSetting::TriggerFields(int output) const {
    if (output == 1)
        return {LabTrigger1OnTime, LabTrigger1Interval, txtTrigger1sec, txtTrigger1min, LabTrigger1sec, LabTrigger1min};
    return {LabTrigger2OnTime, LabTrigger2Interval, txtTrigger2sec, txtTrigger2min, LabTrigger2sec, LabTrigger2min};
}

QList<QWidget*> frmMotionSetting::TriggerRows() const {
    return QList<QWidget*>{ChkTrigger1} + TriggerFields(1) + QList<QWidget*>{ChkTrigger2} + TriggerFields(2);
}

void frmMotionSetting::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CancelDialog::keyPressEvent(event);
}

// ---- loading ------------------------------------------------------------------------------

void frmMotionSetting::Form_Load() {
    ApplyFormFonts();
    ApplyTexts();
}

// The slider, the account and password boxes and the trigger boxes keep the dialog's own font.
void frmMotionSetting::ApplyFormFonts() {
    recdialogs::ApplyDialogFont({cmdCancel,
                                 cmdOK,
                                 chkMotion,
                                 labSensitivity,
                                 labMax,
                                 labMin,
                                 chkAlarm,
                                 chkSendEMail,
                                 labMailServer,
                                 labFrom,
                                 labTo,
                                 labSubject,
                                 txtMailServer,
                                 txtFrom,
                                 txtTo,
                                 txtSubject,
                                 txtNextTime,
                                 ChkTrigger1,
                                 LabTrigger1OnTime,
                                 LabTrigger1sec,
                                 LabTrigger1Interval,
                                 LabTrigger1min,
                                 ChkTrigger2,
                                 LabTrigger2OnTime,
                                 LabTrigger2sec,
                                 LabTrigger2Interval,
                                 LabTrigger2min,
                                 labAccNo,
                                 labPWD,
                                 labNextTime,
                                 labSec});
}

void frmMotionSetting::ApplyTexts() {
    auto text = [](const char* key) { return LangText(kSection, QString::fromLatin1(key)); };
    setWindowTitle(text("str_frmMotionSetting_Title"));
    const std::pair<QWidget*, const char*> captions[] = {
        {chkMotion, "str_chkMotion"},
        {labSensitivity, "str_labSensitivity"},
        {labMin, "str_labMin"},
        {labMax, "str_labMax"},
        {chkAlarm, "str_chkAlarm"},
        {chkSendEMail, "str_chkSendMail"},
        {labMailServer, "str_labMailServer"},
        {labAccNo, "str_labAccNo"},
        {labPWD, "str_labPWD"},
        {labFrom, "str_labFrom"},
        {labTo, "str_labTo"},
        {labSubject, "str_labSubject"},
        {labNextTime, "str_labNextTime"},
        {labSec, "str_labSec"},
        {ChkTrigger1, "str_chkTrigger1"},
        {LabTrigger1OnTime, "str_labOnTime1"},
        {LabTrigger1sec, "str_labSec"},
        {LabTrigger1Interval, "str_lab1Interval"},
        {LabTrigger1min, "str_labMin1"},
        {ChkTrigger2, "str_chkTrigger2"},
        {LabTrigger2OnTime, "str_labOnTime2"},
        {LabTrigger2sec, "str_labSec"},
        {LabTrigger2Interval, "str_lab2Interval"},
        {LabTrigger2min, "str_labMin1"},
    };
    for (const auto& [control, key] : captions) {
        if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text(key));
        else static_cast<QAbstractButton*>(control)->setText(text(key));
    }
    recdialogs::ApplyButtonTexts(cmdOK, cmdCancel);
}

// Each step stands on its own: a value that does not fit its control leaves that control as it
// was. The boxes' change rules run as the values go in, so a stored value above a limit is
// reported and replaced here already.
void frmMotionSetting::LoadMotionSettings() {
    CameraRecordData* rec = Record();
    if (!rec) return;
    m_bFilling = true;
    struct FillingEnds {
        bool& filling;
        ~FillingEnds() { filling = false; }
    } ends{m_bFilling};
    TryStep([this, rec] { txtMailServer->setText(val::CStr(rec->MailServer())); });
    TryStep([this, rec] { txtAccNo->setText(val::CStr(rec->MailAccNo())); });
    TryStep([this, rec] { txtPWD->setText(val::CStr(rec->MailPWD())); });
    TryStep([this, rec] { txtFrom->setText(val::CStr(rec->MailFrom())); });
    TryStep([this, rec] { txtTo->setText(val::CStr(rec->MailTo())); });
    TryStep([this, rec] { txtSubject->setText(val::CStr(rec->MailSubject())); });
    TryStep([this, rec] { Slider1->setValue(recrules::SensitivityPosition(rec->MotionSensitivity())); });
    TryStep([this, rec] {
        const int16_t use = val::CInt(rec->UseMotionDetect());
        if (use != 0 && use != 1) RaiseError(errInvalidCall);
        chkMotion->setChecked(use == 1);
    });
    TryStep([this, rec] { chkAlarm->setChecked(val::CInt(rec->MotionDetectMode()) & 1); });
    TryStep([this, rec] {
        const bool mail = val::CInt(rec->MotionDetectMode()) & 8;
        chkSendEMail->setChecked(mail);
        enableAll(MailFields(), mail);
    });
    TryStep([this, rec] { txtNextTime->setText(val::CStr(rec->SendNextTime())); });
    if (ActiveDeviceFlags.mid(kNoTriggersFlag, 1) == QLatin1String("1")) {
        for (QWidget* w : TriggerRows()) w->setVisible(false);
        return;
    }
    for (QWidget* w : TriggerRows()) w->setVisible(true);
    LoadTrigger(*rec, 1);
    LoadTrigger(*rec, 2);
}

void frmMotionSetting::LoadTrigger(CameraRecordData& rec, int output) {
    const TriggerSettings s = triggerSettings(rec, output);
    QCheckBox* enable = output == 1 ? ChkTrigger1 : ChkTrigger2;
    QLineEdit* onTime = output == 1 ? txtTrigger1sec : txtTrigger2sec;
    QLineEdit* interval = output == 1 ? txtTrigger1min : txtTrigger2min;
    TryStep([&] {
        const bool on = val::CDbl(s.enable) != 0;
        enable->setChecked(on);
        enableAll(TriggerFields(output), on);
    });
    TryStep([&] { onTime->setText(val::CStr(s.onTime)); });
    TryStep([&] { interval->setText(recrules::MinutesText(s.interval)); });
}

// ---- click and change rules ---------------------------------------------------------------

void frmMotionSetting::chkSendEMail_Click() { enableAll(MailFields(), chkSendEMail->isChecked()); }
void frmMotionSetting::ChkTrigger1_Click() { enableAll(TriggerFields(1), ChkTrigger1->isChecked()); }
void frmMotionSetting::ChkTrigger2_Click() { enableAll(TriggerFields(2), ChkTrigger2->isChecked()); }

void frmMotionSetting::txtNextTime_Change() { BoxChange(txtNextTime, recrules::kNextTimeBox); }
void frmMotionSetting::txtTrigger1sec_Change() { BoxChange(txtTrigger1sec, recrules::kOnTimeBox); }
void frmMotionSetting::txtTrigger1min_Change() { BoxChange(txtTrigger1min, recrules::kIntervalBox); }
void frmMotionSetting::txtTrigger2sec_Change() { BoxChange(txtTrigger2sec, recrules::kOnTimeBox); }
void frmMotionSetting::txtTrigger2min_Change() { BoxChange(txtTrigger2min, recrules::kIntervalBox); }

// Replacing the text runs the rule once more, which then passes.
void frmMotionSetting::BoxChange(QLineEdit* box, const recrules::MotionBox& rule) {
    switch (recrules::CheckMotionBox(box->text(), rule.limit)) {
    case recrules::BoxCheck::Passes: return;
    case recrules::BoxCheck::NoNumber: box->setText(QString::fromLatin1(rule.fallback)); break;
    case recrules::BoxCheck::AboveLimit:
        forms::MsgBox(LangText(QStringLiteral("frmProperty"), QString::fromLatin1(rule.messageKey)),
                      forms::vbCritical | forms::vbOKOnly, QStringLiteral("Tarnel"), this);
        box->setText(QString::number(rule.limit));
        break;
    }
    // While the dialog fills itself it is not on the screen yet: no box to put the operator in.
    if (!m_bFilling) box->setFocus();
}

// ---- OK and Cancel ------------------------------------------------------------------------

CameraRecordData* frmMotionSetting::Record() const {
    return m_pRecord ? m_pRecord : recdialogs::RecordOfCamera(m_iActiveCamera);
}

// Each setting stands on its own: one whose text does not convert is left as it was.
void frmMotionSetting::cmdOK_Click() {
    CameraRecordData* rec = Record();
    if (rec) {
        rec->MailServer() = val::Str(txtMailServer->text());
        rec->MailAccNo() = val::Str(txtAccNo->text());
        rec->MailPWD() = val::Str(txtPWD->text());
        rec->MailFrom() = val::Str(txtFrom->text());
        rec->MailTo() = val::Str(txtTo->text());
        rec->MailSubject() = val::Str(txtSubject->text());
        rec->MotionSensitivity() = val::Lng(Slider1->value());
        rec->UseMotionDetect() = val::Int(chkMotion->isChecked() ? 1 : 0);
        rec->SendNextTime() = val::Str(txtNextTime->text());
        TryStep([this, rec] {
            rec->MotionDetectMode() = val::Int(recrules::MotionModeWith(
                val::CInt(rec->MotionDetectMode()), chkAlarm->isChecked(), chkSendEMail->isChecked()));
        });
        rec->LastSendsec() = val::Str(val::DateTimeText(forms::Now()));
        StoreTrigger(*rec, 1);
        StoreTrigger(*rec, 2);
        // The camera detects at the new sensitivity from now on, not only from the next profile
        // load; a copy handed over by the opener reaches the camera with the opener's commit.
        if (!m_pRecord) {
            const int slot = val::CInt(m_iActiveCamera);
            TryStep([this, slot] { CameraControlOf(slot).SetMotionSensitivity(Slider1->value()); });
        }
    }
    m_bDirtyConfig = rec != nullptr;
    hide();
}

void frmMotionSetting::StoreTrigger(CameraRecordData& rec, int output) {
    const TriggerSettings s = triggerSettings(rec, output);
    QCheckBox* enable = output == 1 ? ChkTrigger1 : ChkTrigger2;
    QLineEdit* onTime = output == 1 ? txtTrigger1sec : txtTrigger2sec;
    QLineEdit* interval = output == 1 ? txtTrigger1min : txtTrigger2min;
    s.enable = val::Int(enable->isChecked() ? 1 : 0);
    if (auto seconds = recrules::StoredSeconds(onTime->text(), 1, recrules::kOnTimeFallback))
        s.onTime = val::Lng(*seconds);
    if (auto seconds = recrules::StoredSeconds(interval->text(), 60, recrules::kIntervalFallback))
        s.interval = val::Lng(*seconds);
}

void frmMotionSetting::cmdCancel_Click() {
    m_bDirtyConfig = false;
    hide();
}
