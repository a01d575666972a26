#pragma once
// Counters of a camera control's live stream, for tests and benchmarks.
#include <QtGlobal>

namespace camera {

struct StreamStats {
    qint64 framesDue = 0;       // frames the camera's rate called for
    qint64 framesMade = 0;      // frames the camera made and the control received
    qint64 framesRecorded = 0;  // frames written to recording files
    qint64 framesDropped = 0;   // left out to hold RecordKBytes
    qint64 framesOverrun = 0;   // left out of the recording: the disk fell too far behind
    qint64 recordNs = 0;        // time spent in the recording path (bandwidth check, queue, mux, write)
    qint64 makeNs = 0;          // thread CPU time the simulated camera spent making its frames
    qint64 displayNs = 0;       // thread CPU time spent decoding (and resampling) pictures for display
    // Counted by the control on the user-interface thread:
    qint64 framesShown = 0;     // frames painted (each counted once, at its first paint)
    qint64 framesReplaced = 0;  // frames the control took but never painted: a newer one came first
};

}  // namespace camera
