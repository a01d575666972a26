#include "platform/forms/FormInstance.h"

#include "util/RuntimeError.h"

#include <QDialog>

namespace forms {

void RaiseNoWindow() { RaiseError(errObjectVariable); }

int ShowModal(QDialog& dialog, QWidget* owner) {
    // Keeping the dialog's own flags keeps it a window of its own above the owner.
    if (owner && dialog.parentWidget() != owner) dialog.setParent(owner, dialog.windowFlags());
    return dialog.exec();
}

}  // namespace forms
