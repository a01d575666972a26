#pragma once
// The recording schedule of one camera: once from a start to a stop date and time (by date), or
// on chosen weekdays between a daily start and stop time (by week). It reads the record its opener
// hands over when the opener has it load, and writes that record at OK; its opener learns from
// m_bDirtyConfig whether it wrote. A schedule that could never record is refused at OK.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QString>
#include <array>

struct CameraRecordData;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
namespace widgets {
class DateEdit;
class TimeEdit;
}  // namespace widgets

class frmSchedule : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmSchedule(QWidget* parent = nullptr);

    QString m_iActiveCamera;      // in: the slot of the camera, as the property sheet holds it
    // in: the record to read and write; none: the record of m_iActiveCamera. The property sheet
    // hands over a copy, so that what OK keeps reaches the camera's record with the sheet's OK.
    CameraRecordData* m_pRecord = nullptr;
    bool m_bDirtyConfig = false;  // out: True when closed with OK

    // Fonts and captions; the opener then hands over the camera and has the dialog fill itself.
    void Form_Load();
    void LoadScheduleSettings();

    void OptScheduleMode_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click() override;

    std::array<QRadioButton*, 2> OptScheduleMode;  // 0 by date, 1 by week
    QFrame* fraDate;
    QLabel* labAVIStart;
    widgets::DateEdit* txtAVIStartDateOfDate;
    widgets::TimeEdit* txtAVIStartTimeOfDate;
    QLabel* labAVIStop;
    widgets::DateEdit* txtAVIStopDateOfDate;
    widgets::TimeEdit* txtAVIStopTimeOfDate;
    QFrame* fraWeek;
    std::array<QCheckBox*, 7> chkWeek;  // 0 Sunday .. 6 Saturday
    QLabel* labFrom;
    widgets::TimeEdit* txtAVIStartTimeOfWeek;
    QLabel* labTo;
    widgets::TimeEdit* txtAVIStopTimeOfWeek;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void BuildLayout();
    void ApplyFormFonts();
    void ApplyTexts();
    // False (after telling the operator) when the chosen schedule has an empty recording window
    // or, by week, no day.
    bool CheckRecordingWindow();
    CameraRecordData* Record() const;
};

inline forms::FormInstance<frmSchedule>& frmScheduleForm() { return forms::Instance<frmSchedule>(); }
