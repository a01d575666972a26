#include "recording/RecordingStore.h"

#include "settings/CameraRecord.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <algorithm>

namespace {

constexpr std::array<int32_t, 7> kBandwidths{0, 50, 100, 200, 400, 800, 1600};

void SetMotionBit(CameraRecordData& rec, int32_t bit, bool on) {
    const int32_t mode = rec.MotionMode();
    rec.MotionDetectMode() = val::Lng(on ? (mode | bit) : (mode & ~bit));
}

void Give(const std::function<void(int32_t)>& setter, int32_t value) {
    if (setter) setter(value);
}

}  // namespace

int32_t BandwidthOfPosition(int position) {
    if (position < 0 || position >= static_cast<int>(kBandwidths.size())) return 0;
    return kBandwidths[static_cast<size_t>(position)];
}

int BandwidthPosition(int32_t kBytesPerSecond) {
    const auto it = std::find(kBandwidths.begin(), kBandwidths.end(), kBytesPerSecond);
    return it == kBandwidths.end() ? 0 : static_cast<int>(it - kBandwidths.begin());
}

int32_t LiveMotionMode(int32_t actionMode, bool detectionOn, int32_t motionDetectMode) {
    if (actionMode != 2) return 0;
    return detectionOn ? motionDetectMode : (motionDetectMode & kMotionDynamicBit);
}

RecordingListsShown SaveRecordingSettings(CameraRecordData& rec, const RecordingTabValues& tab,
                                          const RecordingControl& control) {
    RecordingListsShown shown;
    shown.displayDate = tab.displayDate < 0 ? 0 : tab.displayDate;
    const int32_t kbytes = BandwidthOfPosition(tab.bandwidth);
    shown.bandwidth = kbytes == 0 ? 0 : tab.bandwidth;

    TryStep([&] { rec.AVIFileTime() = val::Lng(val::CLng(tab.limitTime)); });
    TryStep([&] { rec.AVIFileSize() = val::Lng(val::CLng(tab.limitFileSize)); });
    TryStep([&] {
        if (tab.action >= 0 && tab.action <= 2) rec.RecordingActionMode() = val::Int(static_cast<int16_t>(tab.action));
    });
    TryStep([&] { SetMotionBit(rec, kMotionRecordBit, tab.action == 2); });
    TryStep([&] { rec.DisplayDateMode() = val::Int(static_cast<int16_t>(shown.displayDate)); });
    TryStep([&] { Give(control.setDisplayDateMode, shown.displayDate); });
    TryStep([&] { rec.AVIFileMode() = val::Lng(tab.byTime ? 1 : 0); });
    TryStep([&] { rec.AVIRecordingKBytes() = val::Int(static_cast<int16_t>(kbytes)); });
    TryStep([&] { Give(control.setRecordKBytes, kbytes); });
    TryStep([&] { rec.RecordingOptions() = val::Lng(tab.dynamic ? 1 : 0); });
    TryStep([&] { SetMotionBit(rec, kMotionDynamicBit, tab.dynamic); });
    TryStep([&] {
        Give(control.setMotionMode, LiveMotionMode(rec.RecordingMode(), rec.MotionDetectOn(), rec.MotionMode()));
    });
    TryStep([&] { rec.PathOptions() = val::Int(tab.pathSele); });
    TryStep([&] { rec.DriverIndex() = val::Int(tab.workingPath); });
    const std::array<QVariant*, 4> paths{&rec.AVIFilePath(), &rec.AVIFilePath2(), &rec.AVIFilePath3(),
                                         &rec.AVIFilePath4()};
    for (size_t i = 0; i < paths.size(); ++i) *paths[i] = val::Str(tab.paths[i]);
    return shown;
}
