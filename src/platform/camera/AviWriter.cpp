#include "platform/camera/AviWriter.h"

#include "platform/files/NewFile.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace camera {
namespace {

std::atomic<qint64> g_diskLimit{-1};
std::atomic<bool> g_diskLimitSeen{true};
std::atomic<int> g_writeDelayMs{0};
std::atomic<int> g_stallMs{0};
std::atomic<bool> g_stalling{false};
constexpr int kIoBufferSize = 64 * 1024;
constexpr qint64 kChunkHeader = 8;
constexpr qint64 kIndexBytesPerFrame = 24;  // the legacy index entry and the OpenDML one
constexpr qint64 kCloseReserve = 16 * 1024;
// Free space is asked for again after this much was written since the last answer (and sooner
// when that answer left less room); a disk filled behind our back meanwhile makes a write
// fail, which the failure path handles.
constexpr qint64 kRoomRecheckBytes = 4 * 1024 * 1024;
// The file's disk blocks are reserved this far ahead of its end: a write into blocks already
// reserved costs the file system much less than one that has to find them, and the file lies
// in long runs. What is left of the reserve when the file closes is given back.
constexpr qint64 kReserveBytes = 4 * 1024 * 1024;

QString avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

}  // namespace

struct AviWriter::Impl {
    int fd = -1;
    qint64 fileSize = 0;  // the end of the file as written so far
    qint64 pos = 0;       // the file position: every move of it goes through WritePacket or Seek
    qint64 roomEnd = 0;   // the file may grow up to here, as of the last look at the free space
    // The file's disk blocks reach this far (reserved ahead of its end); reserving is false once
    // the file system cannot reserve (not supported, or full).
    qint64 reservedEnd = 0;
    bool reserving = true;
    qint64 recheckAt = 0;  // look again once the file reaches this size
    AVPacket* packet = nullptr;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVStream* stream = nullptr;
    bool failed = false;  // a write failed: the file ends with the frame before it
    bool full = false;    // no room for another frame: the file is whole

    bool HasRoom(qint64 bytes);
    void Reserve(qint64 end);
    static int WritePacket(void* opaque, uint8_t* data, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);
    void Release();
};

bool AviWriter::Impl::HasRoom(qint64 bytes) {
    if (fileSize < recheckAt && fileSize + bytes <= roomEnd) return true;
    recheckAt = fileSize + kRoomRecheckBytes;
    const qint64 limit = g_diskLimit.load();
    if (limit >= 0 && g_diskLimitSeen.load()) {
        roomEnd = limit;
    } else {
        struct statvfs fs {};
        if (fstatvfs(fd, &fs) != 0) {
            roomEnd = std::numeric_limits<qint64>::max();  // unknown: the write itself will tell
            return true;
        }
        // The free space does not count the blocks reserved for this file already.
        roomEnd = qMax(fileSize, reservedEnd) + static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
    }
    return fileSize + bytes <= roomEnd;
}

// Reserves the disk blocks up to end, and a reserve beyond it; a file system that cannot (or a
// full disk) leaves the blocks to each write.
void AviWriter::Impl::Reserve(qint64 end) {
    if (!reserving || end <= reservedEnd) return;
    const qint64 from = qMax(reservedEnd, fileSize);
    const qint64 length = end - from + kReserveBytes;
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, from, length) == 0) reservedEnd = from + length;
    else reserving = false;
}

// Writes all or nothing: a write that the (simulated) disk cannot take leaves the file as it was.
int AviWriter::Impl::WritePacket(void* opaque, uint8_t* data, int size) {
    auto* self = static_cast<Impl*>(opaque);
    const qint64 at = self->pos;
    const qint64 limit = g_diskLimit.load();
    if (limit >= 0 && at + size > limit) return AVERROR(ENOSPC);
    self->Reserve(at + size);
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(self->fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            if (ftruncate(self->fd, qMax<qint64>(self->fileSize, at)) == 0) lseek(self->fd, at, SEEK_SET);
            else self->pos = lseek(self->fd, 0, SEEK_CUR);
            self->recheckAt = 0;  // a failed write: the next room check asks the disk
            return AVERROR(err);
        }
        done += static_cast<int>(n);
    }
    self->pos = at + size;
    self->fileSize = qMax<qint64>(self->fileSize, self->pos);
    return size;
}

int64_t AviWriter::Impl::Seek(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<Impl*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat st {};
        return fstat(self->fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
    }
    const off_t at = lseek(self->fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    if (at < 0) return AVERROR(errno);
    self->pos = at;
    return static_cast<int64_t>(at);
}

void AviWriter::Impl::Release() {
    av_packet_free(&packet);
    if (format) {
        avformat_free_context(format);
        format = nullptr;
        stream = nullptr;
    }
    if (io) {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    if (fd >= 0) {
        // Truncating to the size it has gives back the blocks reserved beyond the file's end.
        if (reservedEnd > fileSize) ftruncate(fd, fileSize);
        ::close(fd);
        fd = -1;
    }
}

AviWriter::AviWriter() : d(std::make_unique<Impl>()) {}

AviWriter::~AviWriter() { Close(); }

void AviWriter::SetDiskLimit(qint64 limit, bool seen) {
    g_diskLimit = limit;
    g_diskLimitSeen = seen;
}

void AviWriter::SetWriteDelay(int ms) { g_writeDelayMs = ms; }

void AviWriter::StallNextWrite(int ms) { g_stallMs = ms; }

bool AviWriter::Stalling() { return g_stalling.load(); }

bool AviWriter::Open(const QString& path, int width, int height, int fps, QString* error) {
    Close();
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        d->Release();
        return false;
    };
    // A recording is always a new file: an earlier one, or a link planted under its name, is
    // never written into.
    d->fd = files::CreateNew(path, 0644);
    if (d->fd < 0) return fail(QString::fromLocal8Bit(strerror(errno)));
    d->fileSize = 0;
    d->pos = 0;
    d->roomEnd = 0;
    d->reservedEnd = 0;
    d->reserving = true;
    d->recheckAt = 0;
    d->failed = false;
    d->full = false;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    d->io = avio_alloc_context(buffer, kIoBufferSize, 1, d.get(), nullptr, &Impl::WritePacket, &Impl::Seek);
    if (!d->io) {
        av_free(buffer);
        return fail(QStringLiteral("out of memory"));
    }
    int rc = avformat_alloc_output_context2(&d->format, nullptr, "avi", nullptr);
    if (rc < 0 || !d->format) return fail(avError(rc));
    d->format->pb = d->io;
    d->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    d->stream = avformat_new_stream(d->format, nullptr);
    if (!d->stream) return fail(QStringLiteral("out of memory"));
    AVCodecParameters* par = d->stream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_MJPEG;
    par->width = width;
    par->height = height;
    par->format = AV_PIX_FMT_YUVJ420P;
    d->stream->time_base = AVRational{1, fps};
    d->stream->avg_frame_rate = AVRational{fps, 1};
    d->stream->r_frame_rate = AVRational{fps, 1};
    rc = avformat_write_header(d->format, nullptr);
    if (rc < 0) return fail(avError(rc));
    d->packet = av_packet_alloc();
    if (!d->packet) return fail(QStringLiteral("out of memory"));
    m_width = width;
    m_height = height;
    m_fps = fps;
    m_frames = 0;
    m_payload = 0;
    return true;
}

bool AviWriter::Write(const QByteArray& jpeg, qint64 frameNumber) {
    if (!d->format || d->failed || d->full) return false;
    if (const int delay = g_writeDelayMs.load()) QThread::msleep(static_cast<unsigned long>(delay));
    if (const int stall = g_stallMs.exchange(0)) {
        g_stalling = true;
        QThread::msleep(static_cast<unsigned long>(stall));
        g_stalling = false;
    }
    // A frame goes in only while the disk keeps room for the index and the closing header
    // after it, so that a full disk still leaves a whole file.
    const qint64 reserve = kCloseReserve + (m_frames + 1) * kIndexBytesPerFrame;
    if (!d->HasRoom(jpeg.size() + kChunkHeader + reserve)) {
        d->full = true;
        return false;
    }
    const qint64 before = d->fileSize;
    AVPacket* pkt = d->packet;
    av_packet_unref(pkt);
    pkt->data = reinterpret_cast<uint8_t*>(const_cast<char*>(jpeg.constData()));
    pkt->size = static_cast<int>(jpeg.size());
    pkt->stream_index = 0;
    pkt->pts = pkt->dts = frameNumber;
    pkt->duration = 1;
    pkt->flags |= AV_PKT_FLAG_KEY;
    int rc = av_write_frame(d->format, pkt);
    if (rc >= 0 && d->io->error >= 0) {
        avio_flush(d->io);  // hand the frame to the disk now: the file grows while recording
        rc = d->io->error;
    }
    if (rc < 0) {
        // Cut off what reached the disk of this frame: the file ends with the frame before.
        d->failed = true;
        if (ftruncate(d->fd, before) == 0) d->fileSize = before;
        return false;
    }
    ++m_frames;
    m_payload += jpeg.size();
    return true;
}

void AviWriter::Close() {
    if (!d->format) {
        d->Release();
        return;
    }
    if (d->failed) {
        // Start the trailer again from the end of the last whole frame. The muxer's own idea of
        // where it stands is its byte count, so the I/O position is put back there.
        d->io->error = 0;
        d->io->buf_ptr = d->io->buffer;
        d->pos = lseek(d->fd, d->fileSize, SEEK_SET);
        d->io->pos = d->fileSize;
    }
    av_write_trailer(d->format);
    avio_flush(d->io);
    d->Release();
}

}  // namespace camera
