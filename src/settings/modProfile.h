#pragma once
// The profile: column table, toolbar and status-bar visibility, and the cameras.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

// What a loaded camera's control is given, in this order.
struct ControlSetup {
    int32_t NotifyOption = 200;
    QObject* NotifyWindow = nullptr;
    int32_t NotifyId = 0;
    QString SnapshotFile;
    int32_t RotateAngle = 0;
    int32_t RecordKBytes = 0;
    int32_t DisplayDateMode = 0;
    int32_t MotionSensitivity = 0;
    int32_t MotionMode = 0;
};

// The windows the profile loader touches; the main window installs them at start-up.
struct ProfileWindows {
    std::function<void(bool)> setToolbarVisible;
    std::function<void(bool)> setStatusBarVisible;
    std::function<bool()> toolbarVisible;
    std::function<bool()> statusBarVisible;
    QObject* notifyWindow = nullptr;
    // Gives the control of a slot its values (creating the view window on first use).
    std::function<void(int slot, const ControlSetup&)> setupControl;
};
ProfileWindows& ProfileHooks();

// The untitled profile, and the snapshot file each camera's control keeps for alarm mails.
QString UntitledProfilePath();
QString EmailSnapshotPath(int slot);

// The column table and the profile, after the program settings have been read. Raises on
// failure (LoadConfig reports it); the counts then stay within what was filled.
void LoadColumnsAndProfile(int16_t mode);
// The profile at path as the current one, read and loaded (the program settings as they are).
// Raises on failure; the untitled profile is then the current one and the file is left as it is
// (the description says so), so that no save writes what little was read over it.
void LoadProfile(const QString& path);
// Its last step: the columns, the bars and the cameras from ProfileIni as loaded. A value longer
// than any the program can use raises before anything is taken on. A camera count the file
// cannot have meant is told and corrected; ProfileCorrected then says the profile as loaded
// differs from its file.
void LoadProfileContents();
// Raises what LoadProfileContents would raise for ini (every check of it, nothing taken on): a
// command checks a file with it before it leaves the profile in use.
class IniFile;
void CheckProfileContents(const IniFile& ini);

// The control values of a loaded slot, with the motion-mode rule applied to the record first.
// Puts bit 2 (record on motion) of the camera's MotionDetectMode in line with its recording
// mode and returns the motion mode its control is given (only bit 4 while detection is off).
int32_t AlignMotionMode(int slot);
ControlSetup PrepareControlSetup(int slot);

// Writes the whole profile and the main.ini keys that belong to it. An empty path saves to
// ProfilePath, any other path becomes ProfilePath. A failure shows the standard error box titled
// "SaveConfig", leaves ProfilePath as it was and returns false; true means both files are written.
bool SaveConfig(const QString& path);
// What SaveConfig writes into MainIni and ProfileIni before it saves them. Raises on failure.
void WriteProfileValues();
