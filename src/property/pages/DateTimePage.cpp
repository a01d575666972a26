#include "property/pages/DateTimePage.h"

#include <QHBoxLayout>

using namespace pages;

namespace {
// "-12" .. "-1", "+0" .. "+13".
QStringList timeZones() {
    QStringList zones;
    for (int h = -12; h <= 13; ++h) zones << (h < 0 ? QString::number(h) : QStringLiteral("+%1").arg(h));
    return zones;
}
}  // namespace

DateTimePage::DateTimePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel4"));
    optDateMode = Options(this, "optDateMode", {"Synchronized with Time Server", "Set Manually"});
    Frame10 = Frame(this, "Frame10");
    lblTimeServerIPAddress = Caption(Frame10, "lblTimeServerIPAddress", "Time Server IP Address:");
    txtDateSyncServer = Box(Frame10, "txtDateSyncServer", 64);
    lblProtocol = Caption(Frame10, "lblProtocol", "Protocol:");
    optDateSyncProtocol = Options(Frame10, "optDateSyncProtocol", {"NTP", "Time"});
    lblTimeZone = Caption(Frame10, "lblTimeZone", "Time Zone:");
    cboDateSyncTimeZone = List(Frame10, "cboDateSyncTimeZone", timeZones());
    lblHours = Caption(Frame10, "lblHours", "Hours");
    Frame9 = Frame(this, "Frame9");
    lblDate = Caption(Frame9, "lblDate", "Date:");
    txtYear = Box(Frame9, "txtYear", 4);
    txtMonth = Box(Frame9, "txtMonth", 2);
    txtDate = Box(Frame9, "txtDate", 2);
    lblTime = Caption(Frame9, "lblTime", "Time:");
    txtHour = Box(Frame9, "txtHour", 2);
    txtMinute = Box(Frame9, "txtMinute", 2);
    txtSecond = Box(Frame9, "txtSecond", 2);
    FitChars(txtYear, 4);
    for (QLineEdit* b : {txtMonth, txtDate, txtHour, txtMinute, txtSecond}) FitChars(b, 2);
    const std::pair<int, const char*> labels[] = {{63, "-"}, {64, "-"}, {30, "(yyyy-mm-dd)"},
                                                  {65, ":"}, {66, ":"}, {35, "(hh:mm:ss)"}};
    for (const auto& [index, text] : labels)
        lblLabels[index] = Caption(Frame9, QStringLiteral("lblLabels_%1").arg(index), text);

    auto* sync = new QGridLayout(Frame10);
    AddRow(sync, 0, lblTimeServerIPAddress, {txtDateSyncServer});
    auto* protocols = new QHBoxLayout;
    for (QRadioButton* o : optDateSyncProtocol) protocols->addWidget(o);
    protocols->addStretch();
    sync->addWidget(lblProtocol, 1, 0);
    sync->addLayout(protocols, 1, 1);
    auto* zone = new QHBoxLayout;
    zone->addWidget(cboDateSyncTimeZone);
    zone->addWidget(lblHours);
    zone->addStretch();
    sync->addWidget(lblTimeZone, 2, 0);
    sync->addLayout(zone, 2, 1);
    lblTimeZone->setBuddy(cboDateSyncTimeZone);
    sync->setColumnStretch(1, 1);

    // Each row its boxes with their separators and the hint, as the date or time is written.
    auto boxRow = [](std::initializer_list<QWidget*> parts) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        for (QWidget* w : parts) row->addWidget(w);
        row->addStretch();
        return row;
    };
    auto* manual = new QGridLayout(Frame9);
    manual->addWidget(lblDate, 0, 0);
    manual->addLayout(boxRow({txtYear, lblLabels[63], txtMonth, lblLabels[64], txtDate, lblLabels[30]}), 0, 1);
    manual->addWidget(lblTime, 1, 0);
    manual->addLayout(boxRow({txtHour, lblLabels[65], txtMinute, lblLabels[66], txtSecond, lblLabels[35]}), 1, 1);
    lblDate->setBuddy(txtYear);
    lblTime->setBuddy(txtHour);
    manual->setColumnStretch(1, 1);

    QGridLayout* grid = PageGrid(this);
    grid->addWidget(optDateMode[0], 0, 0);
    grid->addWidget(Frame10, 1, 0);
    grid->addWidget(optDateMode[1], 2, 0);
    grid->addWidget(Frame9, 3, 0);
    grid->setRowStretch(4, 1);
}

void DateTimePage::ApplyTexts(const Texts& texts) {
    OptionCaptions(optDateMode, texts);
    CaptionsByName({lblTimeServerIPAddress, lblProtocol}, texts);
    OptionCaptions(optDateSyncProtocol, texts);
    CaptionsByName({lblTimeZone, lblHours, lblDate, lblTime}, texts);
}

void DateTimePage::EnableDateModeGroups(bool manual) {
    QList<QWidget*> timeServer{lblTimeServerIPAddress, txtDateSyncServer, lblProtocol, lblTimeZone,
                               cboDateSyncTimeZone, lblHours};
    for (QRadioButton* o : optDateSyncProtocol) timeServer << o;
    QList<QWidget*> clock{lblDate, txtYear, txtMonth, txtDate, lblTime, txtHour, txtMinute, txtSecond};
    for (QLabel* l : lblLabels) clock << l;
    for (QWidget* w : timeServer) w->setEnabled(!manual);
    for (QWidget* w : clock) w->setEnabled(manual);
}

void DateTimePage::Show(const sheet::DateTimeFields& f) {
    ChooseOption(optDateMode, f.dateMode);
    txtDateSyncServer->setText(f.syncServer);
    ChooseOption(optDateSyncProtocol, f.syncProtocol);
    cboDateSyncTimeZone->setCurrentIndex(f.timeZone);
    txtYear->setText(f.year);
    txtMonth->setText(f.month);
    txtDate->setText(f.day);
    txtHour->setText(f.hour);
    txtMinute->setText(f.minute);
    txtSecond->setText(f.second);
}

sheet::DateTimeFields DateTimePage::Fields() const {
    sheet::DateTimeFields f;
    f.dateMode = ChosenOption(optDateMode);
    f.syncServer = txtDateSyncServer->text();
    f.syncProtocol = ChosenOption(optDateSyncProtocol);
    f.timeZone = cboDateSyncTimeZone->currentIndex();
    f.year = txtYear->text();
    f.month = txtMonth->text();
    f.day = txtDate->text();
    f.hour = txtHour->text();
    f.minute = txtMinute->text();
    f.second = txtSecond->text();
    return f;
}
