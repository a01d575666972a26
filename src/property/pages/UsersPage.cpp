#include "property/pages/UsersPage.h"

#include "platform/widgets/PVListBox.h"

#include <QVBoxLayout>

using namespace pages;

namespace {
const QString kYes = QStringLiteral("Yes");
}

UsersPage::UsersPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel3"));
    lstUser = new widgets::PVListBox(this);
    lstUser->setObjectName(QStringLiteral("lstUser"));
    lstUser->SetColumnCount(2);
    lstUser->SetColumnHeader(0, QStringLiteral("Name"));
    lstUser->SetColumnHeader(1, QStringLiteral("I/O Control"));
    lstUser->SetColumnWidth(0, 220);
    cmdAddUser = Command(this, "cmdAddUser", "Add...");
    cmdDeleteUser = Command(this, "cmdDeleteUser", "Delete");
    forms::EvenButtonWidths({cmdAddUser, cmdDeleteUser});

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddUser);
    buttons->addWidget(cmdDeleteUser);
    buttons->addStretch();
    QGridLayout* grid = PageGrid(this);
    grid->addWidget(lstUser, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->setColumnStretch(0, 1);
}

void UsersPage::ApplyTexts(const Texts& texts) {
    lstUser->SetColumnHeader(0, texts(QStringLiteral("str_lstUser_Column_Name")));
    lstUser->SetColumnHeader(1, texts(QStringLiteral("str_lstUser_Column_IOControl")));
    CaptionsByName({cmdAddUser, cmdDeleteUser}, texts);
}

void UsersPage::Show(const sheet::UsersFields& f) {
    lstUser->Clear();
    for (const sheet::UserRow& u : f.users) {
        const int row = lstUser->AddItem(u.name);
        lstUser->SetCellText(row, 1, u.mayControlOutput ? kYes : QStringLiteral("No"));
    }
}

sheet::UsersFields UsersPage::Fields() const {
    sheet::UsersFields f;
    for (int row = 0; row < lstUser->ListCount(); ++row)
        f.users.append({lstUser->CellText(row, 0), lstUser->CellText(row, 1) == kYes});
    return f;
}
