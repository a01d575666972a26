#pragma once
// The "User" tab: the camera's user accounts (name, and whether the user may switch the camera's
// output) with the buttons that add and delete one.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

namespace widgets {
class PVListBox;
}

class UsersPage : public QWidget {
    Q_OBJECT
public:
    explicit UsersPage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::UsersFields& f);
    sheet::UsersFields Fields() const;

    widgets::PVListBox* lstUser;
    QPushButton* cmdAddUser;
    QPushButton* cmdDeleteUser;
};
