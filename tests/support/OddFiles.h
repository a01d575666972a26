#pragma once
// Names that are not the regular files the program expects: a named pipe, a folder, a device,
// links to them, a file too large to be one of the program's. Opened for a blocking read, the
// pipe holds the reader until a writer comes and the device never ends; a test of such a read
// runs under a Deadline, so on a program that would wait the test fails instead of hanging.
#include <QString>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

enum class OddFile {
    NamedPipe,    // mkfifo
    Folder,       // an empty folder
    Device,       // a link to /dev/zero: what counts is what a link leads to
    LinkToPipe,   // a link to a named pipe beside it
    Huge,         // a regular (sparse) file of 40 MB
    Socket,       // a local socket's name (not in AddOddFileRows' table)
};

// Plants the odd file under path (which must not exist); false when it could not be made.
bool PlantOddFile(OddFile kind, const QString& path);

// The rows every such table has: the kind, and the words the program says it is.
void AddOddFileRows();

// Ends the whole test process with a failure when it is still alive after ms: for a step that
// the program could block in for ever (a read from a pipe) or that reads without end.
class Deadline {
public:
    Deadline(int ms, const char* what);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_dismissed = false;
    std::thread m_thread;
};

}  // namespace testsupport

Q_DECLARE_METATYPE(testsupport::OddFile)
