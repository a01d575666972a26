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

// A common-dialog filter, description and pattern pairs joined by "|" ("Firmware (*.bin)|*.bin|
// All files|*.*"; patterns of a pair joined by ";"), in the form the file dialog takes ("Firmware
// (*.bin);;All files (*.*)"). A description that does not end in its own patterns gets them in
// parentheses; a last description without patterns is dropped; an empty filter gives "".
QString QtFileFilter(const QString& pairs);

// Test seam: queued answers are used in turn; an empty optional is a cancel.
void QueueFileDialogAnswer(std::optional<QString> answer);
void ClearFileDialogAnswers();
QList<FileDialogRequest>& FileDialogLog();

}  // namespace forms
