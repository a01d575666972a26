#include "platform/forms/FileDialog.h"

#include <QFileDialog>
#include <QList>
#include <QStringList>

namespace forms {
namespace {
QList<std::optional<QString>> g_answers;
bool g_queued = false;
QList<FileDialogRequest> g_log;

std::optional<QString> ask(const FileDialogRequest& req, QWidget* owner) {
    g_log.append(req);
    if (g_queued) {
        if (g_answers.isEmpty()) return std::nullopt;
        return g_answers.takeFirst();
    }
    QString start = req.initialDir;
    if (!req.fileName.isEmpty()) start = start.isEmpty() ? req.fileName : start + "/" + req.fileName;
    const QString chosen = req.save ? QFileDialog::getSaveFileName(owner, req.title, start, req.filter)
                                    : QFileDialog::getOpenFileName(owner, req.title, start, req.filter);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}
}  // namespace

std::optional<QString> GetOpenFileName(QWidget* owner, const QString& title, const QString& initialDir,
                                       const QString& filter, const QString& fileName) {
    return ask({false, title, initialDir, fileName, filter}, owner);
}

std::optional<QString> GetSaveFileName(QWidget* owner, const QString& title, const QString& initialDir,
                                       const QString& filter, const QString& fileName) {
    return ask({true, title, initialDir, fileName, filter}, owner);
}

QString QtFileFilter(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patternList;
        for (const QString& p : parts.at(i + 1).split(QLatin1Char(';')))
            if (!p.trimmed().isEmpty()) patternList << p.trimmed();
        const QString patterns = patternList.join(QLatin1Char(' '));
        if (patterns.isEmpty()) continue;
        const QString own = QStringLiteral("(%1)").arg(patterns);
        filters << (description.endsWith(own) ? description : (description + QLatin1Char(' ') + own).trimmed());
    }
    return filters.join(QStringLiteral(";;"));
}

void QueueFileDialogAnswer(std::optional<QString> answer) {
    g_queued = true;
    g_answers.append(std::move(answer));
}
void ClearFileDialogAnswers() {
    g_queued = false;
    g_answers.clear();
}
QList<FileDialogRequest>& FileDialogLog() { return g_log; }

}  // namespace forms
