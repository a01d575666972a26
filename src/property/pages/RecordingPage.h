#pragma once
// The "Recording" tab: how and when the camera records and into which of its four recording
// paths. These values live in the camera's record, not in the camera.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

namespace widgets {
class PVListBox;
class UpDown;
}  // namespace widgets

class RecordingPage : public QWidget {
    Q_OBJECT
public:
    explicit RecordingPage(QWidget* parent = nullptr);

    // The rows "Path1" .. "Path4" of the path list, added once when the sheet loads.
    void AddPathRows();
    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::RecordingFields& f);
    sheet::RecordingFields Fields() const;
    // "Working" on the row of path n (1..4) alone; no row for any other n.
    void MarkWorkingRow(int n);

    // The controls each option makes meaningful. The page keeps them in line whenever an option
    // becomes chosen, by the operator or by the program: the limit of the chosen way to start a
    // new file, and the "Advance Setting" button of the chosen recording action.
    void EnableLimitRows(bool byTime);
    void EnableActionButtons(bool schedule, bool motion);

    QGroupBox* Frame5;
    QRadioButton* optFullTime;
    QRadioButton* optDynamic;
    QGroupBox* Frame3;
    widgets::PVListBox* ListViewPath;  // columns: the row's name, "Working", the path
    QGroupBox* Frame16;
    QRadioButton* optNone;
    QRadioButton* optSchedule;
    QPushButton* cmdScheduleSetting;
    QRadioButton* optMotion;
    QPushButton* cmdMotionActiveSetting;
    QGroupBox* Frame6;
    QRadioButton* optByFileSize;
    QLineEdit* txtLimitFileSize;
    widgets::UpDown* udLimitFileSize;
    QLabel* Label9;
    QRadioButton* optByTime;
    QLineEdit* txtLimitTime;
    widgets::UpDown* udLimitTime;
    QLabel* Label8;
    QLabel* lblKBytesPerSecond;
    QComboBox* cboKBytesPerSecond;
    QLabel* Label6;
};
