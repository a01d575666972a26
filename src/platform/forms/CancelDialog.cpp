#include "platform/forms/CancelDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace forms {

CancelDialog::CancelDialog(QWidget* parent) : QDialog(parent) {}

void CancelDialog::closeEvent(QCloseEvent* event) {
    cmdCancel_Click();
    event->accept();
}

void CancelDialog::reject() { cmdCancel_Click(); }

std::pair<QPushButton*, QPushButton*> CancelDialog::AddButtonRow(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(button);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    return {button, cancel};
}

}  // namespace forms
