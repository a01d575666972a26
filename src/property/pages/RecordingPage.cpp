#include "property/pages/RecordingPage.h"

#include "platform/widgets/PVListBox.h"
#include "platform/widgets/UpDown.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

using namespace pages;

namespace {
constexpr int kPathRows = 4;
const QString kWorking = QStringLiteral("Working");

widgets::UpDown* upDown(QWidget* parent, const char* name, int min, int max, int start, QLineEdit* buddy) {
    auto* ud = new widgets::UpDown(parent);
    ud->setObjectName(QString::fromLatin1(name));
    ud->SetRange(min, max);
    ud->SetIncrement(1);
    ud->SetValue(start);
    ud->SetBuddy(buddy);
    return ud;
}

// A box, its up-down and its unit on one row.
QHBoxLayout* limitRow(QLineEdit* box, widgets::UpDown* ud, QLabel* unit) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(box);
    row->addWidget(ud);
    row->addSpacing(4);
    row->addWidget(unit);
    row->addStretch();
    return row;
}
}  // namespace

RecordingPage::RecordingPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel1"));
    Frame5 = Frame(this, "Frame5", "Recording Mode");
    optFullTime = Option(Frame5, "optFullTime", "Full Time");
    optDynamic = Option(Frame5, "optDynamic", "Dynamic");
    Frame3 = Frame(this, "Frame3", "Recording Paths");
    ListViewPath = new widgets::PVListBox(Frame3);
    ListViewPath->setObjectName(QStringLiteral("ListViewPath"));
    ListViewPath->SetCheckBoxes(true);
    ListViewPath->SetColumnCount(3);
    ListViewPath->SetColumnHeader(0, QStringLiteral("Index"));
    ListViewPath->SetColumnHeader(1, QString());
    ListViewPath->SetColumnHeader(2, QStringLiteral("Path"));
    ListViewPath->SetColumnWidth(0, 70);
    ListViewPath->SetColumnWidth(1, 70);
    ListViewPath->setMinimumHeight(110);
    Frame16 = Frame(this, "Frame16", "Recording Action");
    optNone = Option(Frame16, "optNone", "None");
    optSchedule = Option(Frame16, "optSchedule", "Schedule");
    cmdScheduleSetting = Command(Frame16, "cmdScheduleSetting", "Setting...");
    optMotion = Option(Frame16, "optMotion", "Motion Active");
    cmdMotionActiveSetting = Command(Frame16, "cmdMotionActiveSetting", "Setting...");
    forms::EvenButtonWidths({cmdScheduleSetting, cmdMotionActiveSetting});
    Frame6 = Frame(this, "Frame6", "Create a New File");
    optByFileSize = Option(Frame6, "optByFileSize", "By File Size");
    txtLimitFileSize = Box(Frame6, "txtLimitFileSize");
    Label9 = Caption(Frame6, "Label9", "MB (10 - 50)");
    optByTime = Option(Frame6, "optByTime", "By Time");
    txtLimitTime = Box(Frame6, "txtLimitTime");
    Label8 = Caption(Frame6, "Label8", "Minutes (10 - 30)");
    FitChars(txtLimitFileSize, 3);
    FitChars(txtLimitTime, 3);
    udLimitFileSize = upDown(Frame6, "udLimitFileSize", 10, 50, 30, txtLimitFileSize);
    udLimitTime = upDown(Frame6, "udLimitTime", 10, 30, 20, txtLimitTime);
    lblKBytesPerSecond = Caption(Frame6, "lblKBytesPerSecond", "Bandwidth:");
    cboKBytesPerSecond = List(Frame6, "cboKBytesPerSecond", {"Normal", "50", "100", "200", "400", "800", "1600"});
    Label6 = Caption(Frame6, "Label6", "KB/s");

    auto* modes = new QHBoxLayout(Frame5);
    modes->addWidget(optFullTime);
    modes->addWidget(optDynamic);
    modes->addStretch();
    (new QVBoxLayout(Frame3))->addWidget(ListViewPath);

    auto* actions = new QGridLayout(Frame16);
    actions->addWidget(optNone, 0, 0);
    actions->addWidget(optSchedule, 1, 0);
    actions->addWidget(cmdScheduleSetting, 1, 1);
    actions->addWidget(optMotion, 2, 0);
    actions->addWidget(cmdMotionActiveSetting, 2, 1);
    actions->setColumnStretch(0, 1);

    auto* files = new QGridLayout(Frame6);
    files->addWidget(optByFileSize, 0, 0);
    files->addLayout(limitRow(txtLimitFileSize, udLimitFileSize, Label9), 0, 1);
    files->addWidget(optByTime, 1, 0);
    files->addLayout(limitRow(txtLimitTime, udLimitTime, Label8), 1, 1);
    auto* bandwidth = new QHBoxLayout;
    bandwidth->addWidget(cboKBytesPerSecond);
    bandwidth->addWidget(Label6);
    bandwidth->addStretch();
    files->addWidget(lblKBytesPerSecond, 2, 0);
    files->addLayout(bandwidth, 2, 1);
    lblKBytesPerSecond->setBuddy(cboKBytesPerSecond);
    files->setColumnStretch(1, 1);

    QGridLayout* grid = PageGrid(this);
    grid->addWidget(Frame5, 0, 0, 1, 2);
    grid->addWidget(Frame3, 1, 0, 1, 2);
    grid->addWidget(Frame16, 2, 0);
    grid->addWidget(Frame6, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    auto whenChosen = [this](QRadioButton* option, auto enable) {
        connect(option, &QRadioButton::toggled, this, [enable](bool chosen) {
            if (chosen) enable();
        });
    };
    whenChosen(optByFileSize, [this] { EnableLimitRows(false); });
    whenChosen(optByTime, [this] { EnableLimitRows(true); });
    whenChosen(optNone, [this] { EnableActionButtons(false, false); });
    whenChosen(optSchedule, [this] { EnableActionButtons(true, false); });
    whenChosen(optMotion, [this] { EnableActionButtons(false, true); });
}

void RecordingPage::EnableLimitRows(bool byTime) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtLimitFileSize, udLimitFileSize, Label9})
        w->setEnabled(!byTime);
    for (QWidget* w : std::initializer_list<QWidget*>{txtLimitTime, udLimitTime, Label8}) w->setEnabled(byTime);
}

void RecordingPage::EnableActionButtons(bool schedule, bool motion) {
    cmdScheduleSetting->setEnabled(schedule);
    cmdMotionActiveSetting->setEnabled(motion);
}

void RecordingPage::AddPathRows() {
    for (int n = 1; n <= kPathRows; ++n) ListViewPath->AddItem(QStringLiteral("Path%1").arg(n));
}

void RecordingPage::ApplyTexts(const Texts& texts) {
    CaptionsByName(
        {Frame3, Frame6, Frame5, Frame16, optByFileSize, Label9, optByTime, Label8, lblKBytesPerSecond, Label6,
         optFullTime, optDynamic, optNone, optSchedule, optMotion, cmdScheduleSetting, cmdMotionActiveSetting},
        texts);
}

void RecordingPage::Show(const sheet::RecordingFields& f) {
    (f.dynamic ? optDynamic : optFullTime)->setChecked(true);
    for (int row = 0; row < ListViewPath->ListCount() && row < f.paths.size(); ++row) {
        ListViewPath->SetItemChecked(row, f.paths[row].usable);
        ListViewPath->SetCellText(row, 1, f.paths[row].working ? kWorking : QString());
        ListViewPath->SetCellText(row, 2, f.paths[row].path);
    }
    const QList<QRadioButton*> actions{optNone, optSchedule, optMotion};
    ChooseOption(actions, f.action);
    (f.byTime ? optByTime : optByFileSize)->setChecked(true);
    txtLimitFileSize->setText(f.limitFileSize);
    txtLimitTime->setText(f.limitTime);
    cboKBytesPerSecond->setCurrentIndex(f.kBytesPerSecond);
}

sheet::RecordingFields RecordingPage::Fields() const {
    sheet::RecordingFields f;
    f.dynamic = optDynamic->isChecked();
    for (int row = 0; row < ListViewPath->ListCount(); ++row)
        f.paths.append({ListViewPath->ItemChecked(row), ListViewPath->CellText(row, 1) == kWorking,
                        ListViewPath->CellText(row, 2)});
    f.action = std::max(0, ChosenOption({optNone, optSchedule, optMotion}));
    f.byTime = optByTime->isChecked();
    f.limitFileSize = txtLimitFileSize->text();
    f.limitTime = txtLimitTime->text();
    f.kBytesPerSecond = cboKBytesPerSecond->currentIndex();
    return f;
}

void RecordingPage::MarkWorkingRow(int n) {
    for (int row = 0; row < ListViewPath->ListCount(); ++row)
        ListViewPath->SetCellText(row, 1, row + 1 == n ? kWorking : QString());
}
