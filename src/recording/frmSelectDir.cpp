#include "recording/frmSelectDir.h"

#include "platform/forms/DialogLayout.h"
#include "platform/forms/MsgBox.h"
#include "recording/DirChoice.h"
#include "recording/frmNewFolder.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTreeWidget>

namespace {
const QString kSection = QStringLiteral("frmSelectDir");
const QString kGeneral = QStringLiteral("General");

// A label that keeps its text whole but draws a long path shortened in the middle, so the
// chooser keeps its size; the whole path is its tool tip.
class PathLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect().adjusted(margin() + 2, 0, -margin() - 2, 0);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
    }
};

QString cleanDir(const QString& dir) { return QDir::cleanPath(QDir(dir).absolutePath()); }

QTreeWidgetItem* folderItem(const QString& path, const QString& text, const QIcon& icon) {
    auto* it = new QTreeWidgetItem(QStringList{text});
    it->setData(0, Qt::UserRole, path);
    it->setIcon(0, icon);
    it->setToolTip(0, path);
    return it;
}
}  // namespace

frmSelectDir::frmSelectDir(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectDir"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select Directory"));
    Drive1 = forms::Named(new QComboBox(this), "Drive1");
    Dir1 = forms::Named(new QTreeWidget(this), "Dir1");
    lblPath = forms::Named(new PathLabel(this), "lblPath");
    cmdOK = forms::Button(this, "cmdOK", "&OK");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    cmdNewFolder = forms::Button(this, "cmdNewFolder", "New Folder");
    for (QPushButton* b : {cmdOK, cmdCancel, cmdNewFolder}) b->setAutoDefault(false);
    Dir1->setHeaderHidden(true);
    Dir1->setRootIsDecorated(false);
    Dir1->setIndentation(14);
    Dir1->setMinimumSize(300, 240);
    Dir1->setItemsExpandable(false);
    lblPath->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdOK, cmdCancel, cmdNewFolder}) buttons->addWidget(b);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(Drive1, 0, 0);
    grid->addWidget(Dir1, 1, 0);
    grid->addLayout(buttons, 0, 1, 2, 1);
    grid->addWidget(lblPath, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdNewFolder);

    connect(Drive1, &QComboBox::activated, this, &frmSelectDir::Drive1_Change);
    connect(Dir1, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* it) { OpenDirectory(it->data(0, Qt::UserRole).toString()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectDir::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectDir::cmdCancel_Click);
    connect(cmdNewFolder, &QPushButton::clicked, this, &frmSelectDir::cmdNewFolder_Click);
}

void frmSelectDir::Form_Load() {
    ApplyFormFonts();
    ApplyTexts();
    forms::EvenButtonWidths({cmdOK, cmdCancel, cmdNewFolder});
    m_drives = dirchoice::Drives();
    Drive1->addItems(m_drives);
    if (!OpenDirectory(QDir::currentPath())) OpenDirectory(QStringLiteral("/"));
}

void frmSelectDir::ApplyFormFonts() {
    for (QWidget* w : std::initializer_list<QWidget*>{Drive1, Dir1, cmdCancel, cmdOK, cmdNewFolder, lblPath})
        SetFontSansSerif(CurrentLanguage, w, 9, 400, 8.25f);
}

void frmSelectDir::ApplyTexts() {
    setWindowTitle(LangText(kSection, QStringLiteral("str_frmSelectDir_Title")));
    cmdOK->setText(LangText(kGeneral, QStringLiteral("str_cmdOK")));
    cmdCancel->setText(LangText(kGeneral, QStringLiteral("str_cmdCancel")));
    cmdNewFolder->setText(LangText(kSection, QStringLiteral("str_cmdNewFolder")));
}

bool frmSelectDir::OpenDirectory(const QString& dir) {
    const QString path = cleanDir(dir);
    const QFileInfo info(path);
    if (!info.isDir() || !info.isExecutable()) return false;
    m_dir = path;
    fillTree();
    showDrive();
    Dir1_Change();
    return true;
}

// The folders from the drive's root down to the open one, each under the one before, and the
// open folder's own folders under it.
void frmSelectDir::fillTree() {
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QString drive = dirchoice::DriveOf(m_dir, m_drives);
    Dir1->clear();
    QTreeWidgetItem* parent = nullptr;
    for (const QString& path : dirchoice::FolderChain(m_dir, drive)) {
        QTreeWidgetItem* it = folderItem(path, parent ? QFileInfo(path).fileName() : path, open);
        if (parent) parent->addChild(it);
        else Dir1->addTopLevelItem(it);
        it->setExpanded(true);
        parent = it;
    }
    for (const QString& path : dirchoice::Subfolders(m_dir))
        parent->addChild(folderItem(path, QFileInfo(path).fileName(), closed));
    parent->setExpanded(true);
    QFont bold = parent->font(0);
    bold.setBold(true);
    parent->setFont(0, bold);
    Dir1->setCurrentItem(parent);
    Dir1->scrollToItem(parent);
}

void frmSelectDir::showDrive() {
    const QString drive = dirchoice::DriveOf(m_dir, m_drives);
    m_driveDirs.insert(drive, m_dir);
    const QSignalBlocker block(Drive1);
    Drive1->setCurrentIndex(Drive1->findText(drive));
}

// A drive that cannot be opened leaves the tree where it was, without a message.
void frmSelectDir::Drive1_Change() {
    const QString drive = Drive1->currentText();
    const QString last = m_driveDirs.value(drive, drive);
    if (OpenDirectory(last) || (last != drive && OpenDirectory(drive))) return;
    Dir1_Change();
}

void frmSelectDir::Dir1_Change() {
    lblPath->setText(u' ' + m_dir);
    lblPath->setToolTip(m_dir);
}

// Makes one folder of the name typed inside the open directory (an existing one is only
// opened) and opens it. A name that is not one folder inside it is refused, like a folder the
// disk refuses.
void frmSelectDir::cmdNewFolder_Click() {
    const QString name = AskNewFolderName();
    if (name.isEmpty()) return Dir1_Change();
    const QString target = dirchoice::ChildFolder(m_dir, name);
    const bool made =
        !target.isEmpty() && (QFileInfo(target).isDir() || QDir().mkdir(target)) && OpenDirectory(target);
    if (!made) {
        forms::MsgBox(LangText(kSection, QStringLiteral("str_frmSelectDir_Msg1")), forms::vbOKOnly,
                      QStringLiteral("Tarnel"), this);
        return Dir1_Change();
    }
    Path = m_dir;
}

void frmSelectDir::cmdOK_Click() {
    Path = m_dir;
    Cancel = false;
    hide();
}

void frmSelectDir::cmdCancel_Click() {
    Cancel = true;
    hide();
}

void frmSelectDir::closeEvent(QCloseEvent* event) {
    cmdCancel_Click();
    m_closedByBox = true;
    event->accept();
}

void frmSelectDir::reject() {}

std::optional<QString> ChooseDirectory(QWidget* owner) {
    const QPointer<frmSelectDir> chooser = &frmSelectDirForm().get();
    chooser->ResetClosedByBox();
    forms::ShowModal(*chooser, owner);
    if (!chooser) return std::nullopt;
    // It outlives its opener: the next Browse, from another path dialog, finds it as it was left.
    chooser->setParent(nullptr, chooser->windowFlags());
    const bool cancelled = chooser->Cancel;
    const QString path = chooser->Path;
    if (chooser->ClosedByBox()) frmSelectDirForm().unload();
    if (cancelled) return std::nullopt;
    return path;
}
