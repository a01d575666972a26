#pragma once
// How the system reacts to motion of one camera: motion detection and its sensitivity, the alarm
// beep, the alarm e-mail and the forced on/off cycles of the camera's two trigger outputs. It
// reads the record its opener hands over when the opener has it load, and writes that record at
// OK; its opener learns from m_bDirtyConfig whether it wrote.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QList>
#include <QString>

struct CameraRecordData;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
namespace recrules {
struct MotionBox;
}

class frmMotionSetting : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmMotionSetting(QWidget* parent = nullptr);

    QString m_iActiveCamera;      // in: the slot of the camera, as the property sheet holds it
    // in: the record to read and write; none: the record of m_iActiveCamera. The property sheet
    // hands over a copy, so that what OK keeps reaches the camera's record with the sheet's OK.
    CameraRecordData* m_pRecord = nullptr;
    bool m_bDirtyConfig = false;  // out: True when closed with OK

    // Fonts and captions; the opener then hands over the camera and has the dialog fill itself.
    void Form_Load();
    void LoadMotionSettings();

    // Click rules: each check box enables the fields it governs.
    void chkSendEMail_Click();
    void ChkTrigger1_Click();
    void ChkTrigger2_Click();
    // Change rules: a box that holds no number gets its fallback, one above its limit the limit.
    void txtNextTime_Change();
    void txtTrigger1sec_Change();
    void txtTrigger1min_Change();
    void txtTrigger2sec_Change();
    void txtTrigger2min_Change();
    void cmdOK_Click();
    void cmdCancel_Click() override;

    QFrame* Frame1;
    QCheckBox* chkMotion;
    QLabel* labSensitivity;
    QSlider* Slider1;
    QLabel* labMin;
    QLabel* labMax;
    QCheckBox* chkAlarm;
    QCheckBox* chkSendEMail;
    QLabel* labMailServer;
    QLineEdit* txtMailServer;
    QLabel* labAccNo;
    QLineEdit* txtAccNo;
    QLabel* labPWD;
    QLineEdit* txtPWD;
    QLabel* labFrom;
    QLineEdit* txtFrom;
    QLabel* labTo;
    QLineEdit* txtTo;
    QLabel* labSubject;
    QLineEdit* txtSubject;
    QLabel* labNextTime;
    QLineEdit* txtNextTime;
    QLabel* labSec;
    QCheckBox* ChkTrigger1;
    QLabel* LabTrigger1OnTime;
    QLineEdit* txtTrigger1sec;
    QLabel* LabTrigger1sec;
    QLabel* LabTrigger1Interval;
    QLineEdit* txtTrigger1min;
    QLabel* LabTrigger1min;
    QCheckBox* ChkTrigger2;
    QLabel* LabTrigger2OnTime;
    QLineEdit* txtTrigger2sec;
    QLabel* LabTrigger2sec;
    QLabel* LabTrigger2Interval;
    QLineEdit* txtTrigger2min;
    QLabel* LabTrigger2min;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The 15 mail fields, the six fields of output 1 or 2, and the 14 controls of both outputs.
    QList<QWidget*> MailFields() const;
    QList<QWidget*> TriggerFields(int output) const;
    QList<QWidget*> TriggerRows() const;

protected:
    // Neither button answers Esc: the dialog closes only by its buttons and its close box.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void BuildLayout();
    void ConnectRules();
    void ApplyFormFonts();
    void ApplyTexts();
    void LoadTrigger(CameraRecordData& rec, int output);
    void StoreTrigger(CameraRecordData& rec, int output);
    void BoxChange(QLineEdit* box, const recrules::MotionBox& rule);
    CameraRecordData* Record() const;

    bool m_bFilling = false;  // LoadMotionSettings runs: the change rules set no focus
};

inline forms::FormInstance<frmMotionSetting>& frmMotionSettingForm() { return forms::Instance<frmMotionSetting>(); }
