#pragma once
// Another copy of the program on a program folder, as far as the instance lock goes: a child
// process (the test executable itself, started in its other-copy role) that takes the folder's
// lock the way the program does and keeps it until it is ended.
#include <QProcess>
#include <QString>

namespace testsupport {

class OtherCopy {
public:
    // Starts the child on folder and, unless told not to, waits for its answer.
    explicit OtherCopy(const QString& folder, bool waitForAnswer = true);
    ~OtherCopy();
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // What the child found: "runs" (it went on, holding the lock when it could), "refused" (a
    // copy runs there already), or empty when it gave no answer.
    QString answer() const { return m_answer; }
    bool runs() const { return m_answer == QLatin1String("runs"); }
    qint64 pid() const { return m_process.processId(); }
    // Waits for the answer of a child started without waiting.
    QString waitForAnswer();
    // Ends the child as the program ends (its lock released); false when it did not end.
    bool end();
    // Kills the child: its lock file stays behind as a crash leaves it.
    void kill();

private:
    QProcess m_process;
    QString m_answer;
};

// Starts several copies on folder together and gives how many of them run.
int CopiesThatRun(const QString& folder, int copies);

// The other-copy role: when the test executable was started as an OtherCopy, it plays the copy
// and ends; otherwise it returns at once. PrepareTestRun calls it.
void PlayOtherCopyWhenAsked();

}  // namespace testsupport
