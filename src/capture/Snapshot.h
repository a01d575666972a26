#pragma once
// Snapshots: a camera's control writes one picture into a fresh temporary file in the program
// folder and says so with its snapshot notification; the operator then saves the picture as a
// JPEG file wherever he likes, and the temporary file goes.
#include <QString>

// The main window's single-frame command for a camera slot; a camera that is not enabled gets
// a message instead.
void PrepareSnapshot(int slot);
// The view window's single-frame command for ActiveCamera; nothing at all for a camera that is
// not enabled.
void TakeViewSnapshot();
// Asks the slot's control for a picture into a fresh temporary file. A request still pending
// loses its file (when the control has written it) to the new one. When no picture can be
// asked for or written (a full disk), a message says why.
void RequestSnapshot(int slot);

// The slot's picture has been written: "Save Image" asks where to save it (the dialog opens with
// the name chosen last), and the temporary file is removed whether it was saved or not. A failed
// save names the file and the reason. A pending picture that is not there (its write failed)
// is reported instead. Raises when the temporary file cannot be removed.
void HandleCapture(int slot);

namespace snapshot {
// The name to save under: ".jpg" added when the chosen name has no JPEG extension.
QString WithJpegExtension(const QString& chosen);
}  // namespace snapshot
