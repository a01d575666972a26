#pragma once
// The new-folder prompt; so far only what its opener reads.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <QString>

class frmNewFolder : public QDialog {
    Q_OBJECT
public:
    explicit frmNewFolder(QWidget* parent = nullptr);

    QString NewFolderPath;  // the name typed, after OK; empty when cancelled
};

inline forms::FormInstance<frmNewFolder>& frmNewFolderForm() { return forms::Instance<frmNewFolder>(); }
