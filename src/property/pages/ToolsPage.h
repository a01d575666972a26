#pragma once
// The "Tools" tab: reboot, factory reset and firmware update of the camera.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class ToolsPage : public QWidget {
    Q_OBJECT
public:
    explicit ToolsPage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::ToolsFields& f);
    sheet::ToolsFields Fields() const;

    QGroupBox* frameReset;
    QLabel* lblReset;
    QPushButton* cmdReset;
    QLabel* lblFactoryReset;
    QPushButton* cmdFactoryReset;
    QGroupBox* frameUpdateFirmware;
    QLabel* lblFirmware;
    QLineEdit* txtFirmwareFileName;
    QPushButton* cmdBrowse;
    QPushButton* cmdUpdateFirmware;
};
