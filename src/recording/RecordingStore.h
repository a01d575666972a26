#pragma once
// Storing the property sheet's Recording tab into the camera's record: how and when the camera
// records, the date display of its picture and its four recording paths. Three of the values
// also go to the camera's live control at once: the date display, the recording bandwidth and
// the motion reaction. The store knows nothing of the sheet: the sheet hands it the tab's values
// and the control's setters.
//
// Every step runs on its own: a value that does not convert, or a control that refuses one,
// leaves that one setting as it was and the rest are stored all the same.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

struct CameraRecordData;

// MotionDetectMode bits the store owns; the alarm beep (1) and the alarm e-mail (8) are the
// motion dialog's and are kept as they are.
constexpr int32_t kMotionRecordBit = 2;   // record on motion
constexpr int32_t kMotionDynamicBit = 4;  // dynamic frame rate while recording

// What the Recording tab (and the Image tab's date display) holds when OK or Apply stores it.
struct RecordingTabValues {
    QString limitTime;       // minutes, the time limit box's text
    QString limitFileSize;   // MB, the file-size limit box's text
    int action = -1;         // 0 by hand, 1 by schedule, 2 on motion; -1 none chosen (kept)
    int displayDate = -1;    // date display list position; -1 nothing selected
    bool byTime = false;     // a new file by time, else by size
    int bandwidth = -1;      // bandwidth list position; -1 nothing selected
    bool dynamic = false;    // dynamic frame rate, else full
    int16_t pathSele = 0;    // bit set of the recording paths in use
    int16_t workingPath = 0; // the path written to now, 1 to 4
    std::array<QString, 4> paths;
};

// The live control's setters the store uses; each may raise (the control refuses the value).
struct RecordingControl {
    std::function<void(int32_t)> setDisplayDateMode;
    std::function<void(int32_t)> setRecordKBytes;
    std::function<void(int32_t)> setMotionMode;
};

// The list positions the tab shows afterwards: a list without a usable selection shows its first
// entry.
struct RecordingListsShown {
    int displayDate = 0;
    int bandwidth = 0;
};

// KB per second of a bandwidth list position: 0 ("Normal"), 50, 100, 200, 400, 800, 1600; 0 for
// no selection or a position outside the list.
int32_t BandwidthOfPosition(int position);
// The list position of a rate in KB per second: "Normal" (0) for 0 and for any rate not listed.
int BandwidthPosition(int32_t kBytesPerSecond);

// The motion reaction the live control gets: nothing unless the camera records on motion; then
// every reaction while motion detection is on, else only the dynamic frame rate.
int32_t LiveMotionMode(int32_t actionMode, bool detectionOn, int32_t motionDetectMode);

RecordingListsShown SaveRecordingSettings(CameraRecordData& rec, const RecordingTabValues& tab,
                                          const RecordingControl& control);
