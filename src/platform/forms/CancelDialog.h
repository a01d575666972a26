#pragma once
// A dialog whose close box and Esc key both do what its Cancel button does: each runs
// cmdCancel_Click and nothing else, so the three ways out leave the same state behind.
#include <QDialog>
#include <QString>
#include <utility>

class QPushButton;

namespace forms {

class CancelDialog : public QDialog {
    Q_OBJECT
public:
    virtual void cmdCancel_Click() = 0;

protected:
    explicit CancelDialog(QWidget* parent = nullptr);

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    // For a dialog that has only its two buttons so far: lays it out as one row of the default
    // button (object name and caption as given) and "Cancel", which runs cmdCancel_Click.
    // Returns the default button and Cancel; the caller connects the default button.
    std::pair<QPushButton*, QPushButton*> AddButtonRow(const QString& name, const QString& caption);
};

}  // namespace forms
