#include "recording/frmSchedule.h"

#include "platform/forms/DialogLayout.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "recording/RecordingDialogs.h"
#include "recording/RecordingRules.h"
#include "settings/CameraRecord.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {
const QString kSection = QStringLiteral("frmSchedule");
const char* const kDayNames[recrules::kDaysOfWeek] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

frmSchedule::frmSchedule(QWidget* parent) : CancelDialog(parent) {
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Schedule Setting"));
    OptScheduleMode[0] = forms::Named(new QRadioButton(QStringLiteral("By Date:"), this), "OptScheduleMode_0");
    OptScheduleMode[1] = forms::Named(new QRadioButton(QStringLiteral("By Week:"), this), "OptScheduleMode_1");
    fraDate = recdialogs::SunkenFrame(this, "fraDate");
    labAVIStart = forms::Label(fraDate, "labAVIStart", "Star&t :");
    txtAVIStartDateOfDate = forms::Named(new widgets::DateEdit(fraDate), "txtAVIStartDateOfDate");
    txtAVIStartTimeOfDate = forms::Named(new widgets::TimeEdit(fraDate), "txtAVIStartTimeOfDate");
    labAVIStop = forms::Label(fraDate, "labAVIStop", "Sto&p:");
    txtAVIStopDateOfDate = forms::Named(new widgets::DateEdit(fraDate), "txtAVIStopDateOfDate");
    txtAVIStopTimeOfDate = forms::Named(new widgets::TimeEdit(fraDate), "txtAVIStopTimeOfDate");
    fraWeek = recdialogs::SunkenFrame(this, "fraWeek");
    for (int i = 0; i < recrules::kDaysOfWeek; ++i) {
        chkWeek[i] = new QCheckBox(QString::fromLatin1(kDayNames[i]), fraWeek);
        chkWeek[i]->setObjectName(QStringLiteral("chkWeek_%1").arg(i));
    }
    labFrom = forms::Label(fraWeek, "labFrom", "from");
    txtAVIStartTimeOfWeek = forms::Named(new widgets::TimeEdit(fraWeek), "txtAVIStartTimeOfWeek");
    labTo = forms::Label(fraWeek, "labTo", "to");
    txtAVIStopTimeOfWeek = forms::Named(new widgets::TimeEdit(fraWeek), "txtAVIStopTimeOfWeek");
    cmdOK = forms::Button(this, "cmdOK", "&OK");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    cmdOK->setDefault(true);
    BuildLayout();

    for (int i = 0; i < 2; ++i)
        connect(OptScheduleMode[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) OptScheduleMode_Click(i);
        });
    connect(cmdOK, &QPushButton::clicked, this, &frmSchedule::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSchedule::cmdCancel_Click);
}

void frmSchedule::BuildLayout() {
    labAVIStart->setBuddy(txtAVIStartDateOfDate);
    labAVIStop->setBuddy(txtAVIStopDateOfDate);
    auto* dates = new QGridLayout(fraDate);
    dates->addWidget(labAVIStart, 0, 0);
    dates->addWidget(txtAVIStartDateOfDate, 0, 1);
    dates->addWidget(txtAVIStartTimeOfDate, 0, 2);
    dates->addWidget(labAVIStop, 1, 0);
    dates->addWidget(txtAVIStopDateOfDate, 1, 1);
    dates->addWidget(txtAVIStopTimeOfDate, 1, 2);
    dates->setColumnStretch(3, 1);

    auto* week = new QVBoxLayout(fraWeek);
    auto* days = new QHBoxLayout;
    for (QCheckBox* c : chkWeek) days->addWidget(c);
    days->addStretch();
    week->addLayout(days);
    auto* times = new QHBoxLayout;
    labFrom->setBuddy(txtAVIStartTimeOfWeek);
    labTo->setBuddy(txtAVIStopTimeOfWeek);
    times->addWidget(labFrom);
    times->addWidget(txtAVIStartTimeOfWeek);
    times->addSpacing(8);
    times->addWidget(labTo);
    times->addWidget(txtAVIStopTimeOfWeek);
    times->addStretch();
    week->addLayout(times);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OptScheduleMode[0]);
    layout->addWidget(fraDate);
    layout->addSpacing(4);
    layout->addWidget(OptScheduleMode[1]);
    layout->addWidget(fraWeek);
    layout->addWidget(forms::SeparatorLine(this));
    layout->addLayout(forms::ButtonRow({cmdOK, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// ---- loading ------------------------------------------------------------------------------

void frmSchedule::Form_Load() {
    ApplyFormFonts();
    ApplyTexts();
}

void frmSchedule::ApplyFormFonts() {
    QList<QWidget*> controls{OptScheduleMode[0], OptScheduleMode[1], labAVIStart, labAVIStop, labFrom, labTo, cmdOK,
                             cmdCancel};
    for (QCheckBox* c : chkWeek) controls << c;
    controls << txtAVIStartDateOfDate << txtAVIStartTimeOfDate << txtAVIStopDateOfDate << txtAVIStopTimeOfDate
             << txtAVIStartTimeOfWeek << txtAVIStopTimeOfWeek;
    recdialogs::ApplyDialogFont(controls);
}

void frmSchedule::ApplyTexts() {
    auto text = [](const char* key) { return LangText(kSection, QString::fromLatin1(key)); };
    setWindowTitle(text("str_frmSchedule_Title"));
    OptScheduleMode[0]->setText(text("str_OptscheduleMode0"));
    OptScheduleMode[1]->setText(text("str_OptscheduleMode1"));
    labAVIStart->setText(text("str_labAVIStart"));
    labAVIStop->setText(text("str_labAVIStop"));
    for (int i = 0; i < recrules::kDaysOfWeek; ++i)
        chkWeek[i]->setText(LangText(kSection, QStringLiteral("str_chkWeek%1").arg(i)));
    labFrom->setText(text("str_labFrom"));
    labTo->setText(text("str_labTo"));
    recdialogs::ApplyButtonTexts(cmdOK, cmdCancel);
}

CameraRecordData* frmSchedule::Record() const {
    return m_pRecord ? m_pRecord : recdialogs::RecordOfCamera(m_iActiveCamera);
}

// Each value stands on its own: one that a control refuses leaves that control as it was.
void frmSchedule::LoadScheduleSettings() {
    CameraRecordData* rec = Record();
    if (!rec) return;
    TryStep([this, rec] {
        const int mode = val::CInt(rec->AVIRecordingScheduleMode());
        if (mode == 0 || mode == 1) OptScheduleMode[mode]->setChecked(true);
    });
    TryStep([this, rec] { txtAVIStartDateOfDate->SetText(rec->AVIStartDateOfDateMode()); });
    TryStep([this, rec] { txtAVIStartTimeOfDate->SetText(rec->AVIStartTimeOfDateMode()); });
    TryStep([this, rec] { txtAVIStopDateOfDate->SetText(rec->AVIStopDateOfDateMode()); });
    TryStep([this, rec] { txtAVIStopTimeOfDate->SetText(rec->AVIStopTimeOfDateMode()); });
    TryStep([this, rec] { txtAVIStartTimeOfWeek->SetText(rec->AVIStartTimeOfWeekMode()); });
    TryStep([this, rec] { txtAVIStopTimeOfWeek->SetText(rec->AVIStopTimeOfWeekMode()); });
    TryStep([this, rec] {
        const recrules::WeekDays days = recrules::DaysOf(val::CLng(rec->AVIRecordingWeek()));
        for (int i = 0; i < recrules::kDaysOfWeek; ++i) chkWeek[i]->setChecked(days[i]);
    });
}

// ---- the operator's actions ---------------------------------------------------------------

void frmSchedule::OptScheduleMode_Click(int index) {
    const bool byDate = index == 0;
    for (QWidget* w :
         {static_cast<QWidget*>(fraDate), static_cast<QWidget*>(labAVIStart), static_cast<QWidget*>(labAVIStop),
          static_cast<QWidget*>(txtAVIStartDateOfDate), static_cast<QWidget*>(txtAVIStartTimeOfDate),
          static_cast<QWidget*>(txtAVIStopDateOfDate), static_cast<QWidget*>(txtAVIStopTimeOfDate)})
        w->setEnabled(byDate);
    QList<QWidget*> week{fraWeek, labFrom, labTo, txtAVIStartTimeOfWeek, txtAVIStopTimeOfWeek};
    for (QCheckBox* c : chkWeek) week << c;
    for (QWidget* w : week) w->setEnabled(!byDate);
}

// The supervisor never records in an empty window: a stop not after the start by date, by week
// no day ticked or the same start and stop time. Such a schedule is refused rather than stored
// to do nothing.
bool frmSchedule::CheckRecordingWindow() {
    QWidget* offending = nullptr;
    QString key;
    const auto dayTicked = [this] {
        for (QCheckBox* c : chkWeek)
            if (c->isChecked()) return true;
        return false;
    };
    if (OptScheduleMode[0]->isChecked()) {
        const QDateTime start(txtAVIStartDateOfDate->Date(), txtAVIStartTimeOfDate->Time());
        const QDateTime stop(txtAVIStopDateOfDate->Date(), txtAVIStopTimeOfDate->Time());
        if (stop <= start) {
            offending = txtAVIStopDateOfDate;
            key = QStringLiteral("str_frmSchedule_Msg1");
        }
    } else if (!dayTicked()) {
        offending = chkWeek[0];
        key = QStringLiteral("str_frmSchedule_Msg3");
    } else if (txtAVIStartTimeOfWeek->Time() == txtAVIStopTimeOfWeek->Time()) {
        offending = txtAVIStopTimeOfWeek;
        key = QStringLiteral("str_frmSchedule_Msg2");
    }
    if (!offending) return true;
    forms::MsgBox(LangText(kSection, key), forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Tarnel"), this);
    offending->setFocus();
    return false;
}

void frmSchedule::cmdOK_Click() {
    if (!CheckRecordingWindow()) return;
    CameraRecordData* rec = Record();
    if (rec) {
        rec->AVIRecordingScheduleMode() = val::Int(OptScheduleMode[0]->isChecked() ? 0 : 1);
        rec->AVIStartDateOfDateMode() = val::Str(txtAVIStartDateOfDate->Text());
        rec->AVIStartTimeOfDateMode() = val::Str(txtAVIStartTimeOfDate->Text());
        rec->AVIStopDateOfDateMode() = val::Str(txtAVIStopDateOfDate->Text());
        rec->AVIStopTimeOfDateMode() = val::Str(txtAVIStopTimeOfDate->Text());
        rec->AVIStartTimeOfWeekMode() = val::Str(txtAVIStartTimeOfWeek->Text());
        rec->AVIStopTimeOfWeekMode() = val::Str(txtAVIStopTimeOfWeek->Text());
        recrules::WeekDays days{};
        for (int i = 0; i < recrules::kDaysOfWeek; ++i) days[i] = chkWeek[i]->isChecked();
        rec->AVIRecordingWeek() = val::Int(static_cast<int16_t>(recrules::WeekOf(days)));
    }
    m_bDirtyConfig = rec != nullptr;
    hide();
}

void frmSchedule::cmdCancel_Click() {
    m_bDirtyConfig = false;
    hide();
}
