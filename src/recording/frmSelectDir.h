#pragma once
// The directory chooser of the recording path dialog: a drive list ("/" and the mounted
// volumes), a folder tree of the open directory and a label showing it; New Folder makes one
// folder inside the open directory and opens it. OK and Cancel only hide the chooser, so the
// next Browse finds it where it was left; its close box unloads it, and the next Browse starts
// again at the program's current directory. Enter and Esc do nothing here.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmSelectDir : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDir(QWidget* parent = nullptr);

    QString Path;         // the chosen directory, after OK (or the folder New Folder opened)
    bool Cancel = false;  // True when cancelled or closed

    QComboBox* Drive1;
    QTreeWidget* Dir1;
    QLabel* lblPath;  // a blank, then the open directory
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdNewFolder;

    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void cmdNewFolder_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The directory open in the tree, and opening one (read afresh from the disk). False, with
    // nothing changed, when it cannot be listed.
    QString OpenDirectory() const { return m_dir; }
    bool OpenDirectory(const QString& dir);

    // True when the last showing ended by the close box.
    bool ClosedByBox() const { return m_closedByBox; }
    void ResetClosedByBox() { m_closedByBox = false; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ApplyFormFonts();
    void ApplyTexts();
    void fillTree();
    void showDrive();

    QString m_dir;
    QStringList m_drives;
    QHash<QString, QString> m_driveDirs;  // the directory last open on each drive
    bool m_closedByBox = false;
};

inline forms::FormInstance<frmSelectDir>& frmSelectDirForm() { return forms::Instance<frmSelectDir>(); }

// Shows the chooser modally above owner, loading it first when it is not loaded. The chosen
// directory, or nothing when it was cancelled or closed. The chooser stays loaded after OK and
// Cancel (not owned by owner from then on), and is unloaded after its close box.
std::optional<QString> ChooseDirectory(QWidget* owner);
