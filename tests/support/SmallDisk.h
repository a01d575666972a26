#pragma once
// A small real file system over a folder, for the failures of a full or read-only disk: a tmpfs
// mounted over the folder with the folder's files copied onto it. Mounting needs root (CI runs as
// root); a test calls QSKIP when mounted() is false.
#include <QString>

namespace testsupport {

class SmallDisk {
public:
    // Mounts a tmpfs of sizeKb over folder and copies the folder's former content onto it.
    SmallDisk(const QString& folder, int sizeKb = 1024);
    ~SmallDisk();  // unmounts: the folder shows its former content again
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    // Fills the disk with a filler file until no byte more fits, then frees leaveBytes of it.
    bool fill(qint64 leaveBytes = 0);
    // Makes the disk read-only (true) or writable again.
    bool setReadOnly(bool readOnly);

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};

}  // namespace testsupport
