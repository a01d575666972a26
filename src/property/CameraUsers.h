#pragma once
// The rules the property sheet applies to a camera's user accounts, without a window: how many
// users a camera takes, which new name it refuses, and the table kept in the camera's order.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

struct UserEntry;

// The users a camera takes: 8 when character 10 of its capability string is "1", else 64.
int CameraUserLimit(const QString& protocol);

// Why the sheet does not send a new user to the camera, in the order it checks.
enum class CameraUserFault { None, TableFull, Duplicate, Reserved };

// known: the names the camera has, in its order. A name already there is compared without regard
// to letter case, and so is the reserved name "root".
CameraUserFault CheckCameraUser(const QString& name, const QStringList& known, int limit);

// Removes entry index from the first count entries of the table: the later ones move down one
// place, the freed last entry is emptied and count goes down by one. Nothing is read or written
// past the table's end, and nothing happens for an index outside the count.
void RemoveUserEntry(std::span<UserEntry> table, int16_t& count, int index);
