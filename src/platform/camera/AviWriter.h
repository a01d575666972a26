#pragma once
// Writes camera JPEG frames, as they are, into an MJPEG AVI file through libavformat (stream
// copy: nothing is decoded or encoded again). Past 1 GB the muxer goes on in OpenDML form
// (further RIFF "AVIX" parts with their index), so long recordings stay readable.
//
// Frames carry their number in the camera's sequence (time base 1/fps): a frame left out
// (dropped to hold a bandwidth, or lost) leaves a gap that the muxer fills with an empty
// chunk, so the file plays at the camera's pace.
//
// A full disk: a frame is written only while the disk keeps room for it and for closing the
// file (the index and the final header fields), so that the recording stops with a whole,
// readable file. Should a write fail all the same (another program filled the disk), the file
// is written through our own I/O callbacks so that the failure is seen at once: the partly
// written frame is cut off again and the file is closed with what was written before it.
// The free space is asked for only every few MB written (and again after a failed write); the
// file position is tracked here rather than asked of the system on every write.
// Tests can give the writer a small simulated disk (SetDiskLimit), slow it down
// (SetWriteDelay) or stall one write (StallNextWrite).
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

namespace camera {

class AviWriter {
public:
    AviWriter();
    ~AviWriter();  // closes the file
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Creates the file, which must not exist in any form (a symbolic link of that name counts as
    // taken), and writes its header; false with a reason when it cannot.
    bool Open(const QString& path, int width, int height, int fps, QString* error = nullptr);
    // Appends one JPEG frame with its number in the camera's sequence (rising); false when the
    // disk is full or the write failed (the file then holds everything before this frame; call
    // Close).
    bool Write(const QByteArray& jpeg, qint64 frameNumber);
    // Writes the index and the final header fields and closes the file. Idempotent.
    void Close();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Fps() const { return m_fps; }
    qint64 PayloadBytes() const { return m_payload; }

    // Fault seams for tests and benchmarks, shared by every writer of the process.
    // A disk that holds limit bytes per file (-1: no limit): a write past it fails as on a full
    // disk. With seen false the writer's room check does not see the limit (the disk fills up
    // behind its back), so the write itself fails.
    static void SetDiskLimit(qint64 limit, bool seen = true);
    // Sleeps ms in every frame write (a slow disk).
    static void SetWriteDelay(int ms);
    // Sleeps ms in the next frame write of any writer, once (a disk that stalls); Stalling is
    // true meanwhile.
    static void StallNextWrite(int ms);
    static bool Stalling();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int m_width = 0;
    int m_height = 0;
    int m_fps = 0;
    qint64 m_frames = 0;  // written so far: the index grows with them
    qint64 m_payload = 0;
};

}  // namespace camera
