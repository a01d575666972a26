#pragma once
// The common file dialog, as a seam: tests queue the answers (a file name, or a cancel).
#include <QString>
#include <optional>

class QWidget;

namespace forms {

struct FileDialogRequest {
    bool save = false;
    QString title, initialDir, fileName, filter;
};

// Returns the chosen file, or nothing when the dialog was cancelled.
std::optional<QString> GetOpenFileName(QWidget* owner, const QString& title, const QString& initialDir,
                                       const QString& filter, const QString& fileName = QString());
std::optional<QString> GetSaveFileName(QWidget* owner, const QString& title, const QString& initialDir,
                                       const QString& filter, const QString& fileName = QString());

// Test seam: queued answers are used in turn; an empty optional is a cancel.
void QueueFileDialogAnswer(std::optional<QString> answer);
void ClearFileDialogAnswers();
QList<FileDialogRequest>& FileDialogLog();

}  // namespace forms
