#include "mainwin/frmAbout.h"

#include "mainwin/DialogParts.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
const char* const kSection = "frmAbout";
const char* const kProduct = "Tarnel";
constexpr int kVersionMajor = 3;
constexpr int kVersionMinor = 82;
constexpr int kVersionRevision = 0;
const char* const kBuild = "20040510";

// The program's mark: a lens on a dark tile.
QPixmap productIcon() {
    QPixmap pix(48, 48);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x3a, 0x5f));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 24), 13, 13);
    p.setBrush(QColor(0x1f, 0x3a, 0x5f));
    p.drawEllipse(QPointF(24, 24), 7, 7);
    return pix;
}
}  // namespace

QString AboutVersionText() {
    return QStringLiteral("%1.%2.%3.%4").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision).arg(kBuild);
}

QStringList SysInfoPrograms() { return {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"}; }

QString FindSysInfoProgram(const QStringList& candidates) {
    for (const QString& c : candidates) {
        if (QFileInfo(c).isAbsolute()) {
            if (QFileInfo::exists(c)) return c;
            continue;
        }
        const QString found = QStandardPaths::findExecutable(c);
        if (!found.isEmpty()) return found;
    }
    return QString();
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    picIcon = forms::Named(new QLabel(this), "picIcon");
    picIcon->setPixmap(productIcon());
    picIcon->setAlignment(Qt::AlignTop);
    lblTitle = forms::Named(new QLabel(this), "lblTitle");
    lblVersion = forms::Named(new QLabel(this), "lblVersion");
    lblDescription = forms::Named(new QLabel(this), "lblDescription");
    lblDescription->setWordWrap(true);
    lblDisclaimer = forms::Named(new QLabel(this), "lblDisclaimer");
    lblDisclaimer->setWordWrap(true);
    cmdOK = forms::Named(new QPushButton(this), "cmdOK");
    cmdOK->setDefault(true);
    cmdSysInfo = forms::Named(new QPushButton(this), "cmdSysInfo");
    cmdSysInfo->setAutoDefault(false);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 12);
    grid->setHorizontalSpacing(16);
    grid->addWidget(picIcon, 0, 0, 3, 1);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->addWidget(line, 3, 0, 1, 3);
    grid->addWidget(lblDisclaimer, 4, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 340);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    ApplyFormFonts();
    ApplyTexts();
    setFixedSize(sizeHint().expandedTo(QSize(500, 0)));
}

void frmAbout::ApplyFormFonts() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblTitle, lblVersion, lblDescription, lblDisclaimer, cmdSysInfo, cmdOK})
        SetFontSansSerif(CurrentLanguage, w, 9, 400, 8.25f);
}

void frmAbout::ApplyTexts() {
    lblDescription->setText(LangText(kSection, "str_lblDescription"));
    lblDisclaimer->setText(LangText(kSection, "str_lblDisclaimer"));
    cmdOK->setText(LangText(kSection, "str_cmdOK"));
    cmdSysInfo->setText(LangText(kSection, "str_cmdSysInfo"));
    // The name and the version are the program's own, in every language.
    setWindowTitle(QStringLiteral("About ") + kProduct);
    lblVersion->setText(AboutVersionText());
    lblTitle->setText(kProduct);
}

void frmAbout::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    PauseMainToolStates();
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::StartSysInfo() {
    const QString program = FindSysInfoProgram(SysInfoCandidates);
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    forms::MsgBox(LangText(kSection, "str_frmAbout_Msg1"), forms::vbOKOnly, QString(), this);
}
