#pragma once
// Shared helpers of the tests: a fresh program folder, acting on modal dialogs, and the main().
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

class QWidget;

namespace testsupport {

// A fresh temporary program folder (TARNEL_HOME) holding a copy of resources/.
class TestHome {
public:
    explicit TestHome(bool withResources = true);
    ~TestHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.path() + "/" + relative; }
    // Writes the file (and its folder) and gives its full path.
    QString write(const QString& relative, const QByteArray& content) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// Calls act with the modal widget as soon as one is active (polled from the event loop), so a
// test can answer a dialog that the code under test shows with exec().
void OnModal(std::function<void(QWidget*)> act, int timeoutMs = 5000);
// Drops every OnModal wait that has not acted yet (a test that ended before its dialog showed).
void CancelPendingModals();

// While an EndProgramCatcher lives, the program's end (forms::EndProgram) throws ProgramEnded
// instead, so a test sees the exit code and goes on. An end inside an event handler (a close, a
// timer tick) stops at that event instead (TestApplication); code() tells the test of it.
struct ProgramEnded {
    int code;
};
class EndProgramCatcher {
public:
    EndProgramCatcher();
    ~EndProgramCatcher();
    EndProgramCatcher(const EndProgramCatcher&) = delete;
    EndProgramCatcher& operator=(const EndProgramCatcher&) = delete;
    // The exit code of the last end; empty while the program has not ended.
    std::optional<int> code() const { return m_code; }

private:
    std::optional<int> m_code;
};

// The tests' application. Qt's libraries are built without exception support: a ProgramEnded
// unwinding through their frames skips their clean-up (and leaks what it would free). So it
// stops where Qt delivers the event: the event is refused, which ends a close right there, as
// the process would have ended.
class TestApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Copies a directory tree.
bool CopyTree(const QString& from, const QString& to);

// The permission bits of a file (0600 for owner-only), -1 when it cannot be read.
int PermissionsOf(const QString& file);
// Makes a file readable by all (0644), as a file the program did not write may be.
bool OpenToAll(const QString& file);

// The files under folder this process holds open although they were deleted (/proc/self/fd).
QStringList OpenDeletedFiles(const QString& folder);

// The error number a step raises as a RuntimeError, 0 when it does not raise.
int ErrorOf(const std::function<void()>& step);
// size bytes: every byte value 0 to 255 once, then random ones.
QByteArray RandomBytes(int size);

}  // namespace testsupport

// A Qt Test main with a QApplication, waits scaled to 0 and message boxes answered by script.
#define TARNEL_TEST_MAIN(TestClass)                                   \
    int main(int argc, char** argv) {                                 \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))           \
            qputenv("QT_QPA_PLATFORM", "offscreen");                  \
        testsupport::TestApplication app(argc, argv);                 \
        testsupport::PrepareTestRun();                                \
        TestClass tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                    \
        return QTest::qExec(&tc, argc, argv);                         \
    }

namespace testsupport {
void PrepareTestRun();
}
