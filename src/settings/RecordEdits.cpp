#include "settings/RecordEdits.h"

#include <QMetaType>

const QList<int>& OperatorSettings() {
    static const QList<int> settings{
        cs::SysIPAddress,
        cs::SysName,
        cs::SysLocation,
        cs::NewLoginID,
        cs::LoginUser,
        cs::LoginPassword,
        cs::AVIFilePath,
        cs::AVIFilePath2,
        cs::AVIFilePath3,
        cs::AVIFilePath4,
        cs::PathOptions,
        cs::DriverIndex,
        cs::AVIFileMode,
        cs::AVIFileSize,
        cs::AVIFileTime,
        cs::RecordingActionMode,
        cs::RecordingOptions,
        cs::AVIRecordingKBytes,
        cs::DisplayDateMode,
        cs::AVIRecordingScheduleMode,
        cs::AVIStartDateOfDateMode,
        cs::AVIStartTimeOfDateMode,
        cs::AVIStopDateOfDateMode,
        cs::AVIStopTimeOfDateMode,
        cs::AVIStartTimeOfWeekMode,
        cs::AVIStopTimeOfWeekMode,
        cs::AVIRecordingWeek,
        cs::MotionDetectMode,
        cs::MotionSensitivity,
        cs::UseMotionDetect,
        cs::MailServer,
        cs::MailAccNo,
        cs::MailPWD,
        cs::MailFrom,
        cs::MailTo,
        cs::MailSubject,
        cs::SendNextTime,
        cs::Trigger1Enable,
        cs::Trigger1OnTime,
        cs::Trigger1Interval,
        cs::Trigger2Enable,
        cs::Trigger2OnTime,
        cs::Trigger2Interval,
    };
    return settings;
}

bool SameSettingValue(const QVariant& a, const QVariant& b) {
    if (a == b) return true;
    if (a.isValid() != b.isValid()) return false;
    // Dates, times and numbers compare by the text the profile writes for them.
    return a.toString() == b.toString() && a.canConvert<QString>() && b.canConvert<QString>();
}

bool OperatorSettingsDiffer(const CameraRecordData& a, const CameraRecordData& b) {
    for (int s : OperatorSettings())
        if (!SameSettingValue(a[s], b[s])) return true;
    return false;
}

CameraRecordData& RecordDraft::Edit(const CameraRecordData& record) {
    if (!m_copy) {
        m_base = record;
        m_copy = record;
    }
    return *m_copy;
}

QList<int> RecordDraft::Commit(CameraRecordData& record) {
    QList<int> changed;
    if (m_copy && m_base)
        for (int s = 0; s < kNumSettings; ++s)
            if (!SameSettingValue((*m_copy)[s], (*m_base)[s])) {
                record[s] = (*m_copy)[s];
                changed << s;
            }
    Drop();
    return changed;
}

void RecordDraft::Drop() {
    m_base.reset();
    m_copy.reset();
}
