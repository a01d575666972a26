#include "support/OtherCopy.h"

#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace testsupport {
namespace {
const char* const kRole = "TARNEL_TEST_OTHER_COPY";
constexpr int kAnswerMs = 20000;
}  // namespace

OtherCopy::OtherCopy(const QString& folder, bool waitForAnswer) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRole, "1");
    env.insert("TARNEL_HOME", folder);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(), {});
    if (waitForAnswer) this->waitForAnswer();
}

QString OtherCopy::waitForAnswer() {
    while (m_answer.isEmpty() && !m_process.canReadLine() && m_process.waitForReadyRead(kAnswerMs)) {
    }
    if (m_answer.isEmpty()) m_answer = QString::fromUtf8(m_process.readLine()).trimmed();
    return m_answer;
}

OtherCopy::~OtherCopy() {
    if (m_process.state() != QProcess::NotRunning && !end()) kill();
}

bool OtherCopy::end() {
    m_process.closeWriteChannel();
    return m_process.waitForFinished(kAnswerMs) && m_process.exitStatus() == QProcess::NormalExit;
}

void OtherCopy::kill() {
    m_process.kill();
    m_process.waitForFinished(kAnswerMs);
}

int CopiesThatRun(const QString& folder, int copies) {
    // Every child is started before any answer is read, so their starts overlap.
    std::vector<std::unique_ptr<OtherCopy>> children;
    for (int i = 0; i < copies; ++i) children.push_back(std::make_unique<OtherCopy>(folder, false));
    int running = 0;
    for (auto& child : children)
        if (child->waitForAnswer() == QLatin1String("runs")) ++running;
    return running;
}

void PlayOtherCopyWhenAsked() {
    if (qEnvironmentVariableIsEmpty(kRole)) return;
    std::puts(forms::PrevInstance() ? "refused" : "runs");
    std::fflush(stdout);
    // Holds the lock until the test closes the input, then ends as the program ends.
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    std::exit(0);
}

}  // namespace testsupport
