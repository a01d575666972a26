#pragma once
// The about box: the program's name and version, a description and a warning, and a button that
// starts the desktop's system-information program.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

// The version as the about box shows it: major, minor, revision and build, joined by ".".
QString AboutVersionText();

// The system-information programs looked for, best first (names on the search path or full paths).
QStringList SysInfoPrograms();
// The first of the programs that exists (its full path), empty when none does.
QString FindSysInfoProgram(const QStringList& candidates);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    // The programs StartSysInfo looks for.
    QStringList SysInfoCandidates = SysInfoPrograms();

    void cmdOK_Click();
    void cmdSysInfo_Click() { StartSysInfo(); }
    // Starts the system-information program without waiting for it, or says it is not available.
    void StartSysInfo();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ApplyFormFonts();
    void ApplyTexts();
};

inline forms::FormInstance<frmAbout>& frmAboutForm() { return forms::Instance<frmAbout>(); }
