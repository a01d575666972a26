#pragma once
// A main window on the simulated cameras for the recording tests: the recordings go into rec/ of
// the fresh program folder, on a disk that always has room.
#include "mainwin/MainFixture.h"
#include "capture/RecordingFiles.h"

struct RecordingFixture : MainFixture {
    using Cameras = QList<QPair<QString, int>>;
    // Two enabled cameras.
    static inline const Cameras kTwoCameras{{"127.0.1.1", 1}, {"127.0.1.2", 1}};
    // Six cameras; slot 5 (127.0.1.3) is enabled, the others are disabled.
    static inline const Cameras kSixCameras{{"127.0.1.1", 0}, {"127.0.1.2", 0}, {"127.0.1.4", 0},
                                            {"127.0.1.1", 0}, {"127.0.1.2", 0}, {"127.0.1.3", 1}};

    RecordingFixture() { SetRecordingFreeSpace([](const QString&) { return 1e11; }); }
    ~RecordingFixture() { SetRecordingFreeSpace(nullptr); }

    QString recPath() const { return home->file("rec"); }

    // Starts the main window on these cameras (address, enable), every camera recording into rec/.
    bool startRecordingInto(const Cameras& cameras) {
        useCameras(cameras);
        if (!startAndActivate()) return false;
        for (int slot = 0; slot < NumOfCamera; ++slot) CameraRecord[slot][cs::AVIFilePath] = recPath();
        return true;
    }
};
