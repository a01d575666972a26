#pragma once
// Files the program reads are read only when they are regular files of a sane size. A named
// pipe would block the reader until something writes into it, a device may never end (a
// terminal, /dev/zero) and a folder holds no text: each is refused at once, never opened for a
// blocking read, and the reason says what the name is. Reading through a symbolic link is
// allowed: what counts is what the link leads to.
#include <QByteArray>
#include <QString>

#include "platform/files/FileKind.h"

namespace files {

// What is wrong with a name of that kind for reading, in words that follow the name ("is a named
// pipe", "is a folder"); empty for a regular file.
QString KindText(FileKind kind);

// What keeps the name from being read as a file of that kind, judged from what it is alone, in
// the words ReadRegularFile gives ("is a named pipe", "is 40 MB, larger than ..."); empty for a
// regular file of at most maxBytes, and for a name that is missing (the caller's own case).
QString Refusal(const QString& path, qint64 maxBytes, const QString& fileKind);

// What a read can find wrong.
enum class ReadFault {
    None,
    Missing,     // nothing of that name (or a link to nothing)
    NotRegular,  // a folder, a named pipe, a device, a socket
    TooLarge,    // more bytes than maxBytes
    Unreadable,  // it could not be opened or read (permissions, an I/O error)
};

// Reads a whole regular file of at most maxBytes. The name is looked at first and anything but
// a regular file is refused without opening it; it is then opened without waiting (so a name
// swapped for a pipe in between cannot block) and checked again on the open file. On any fault
// out is left empty and why says what is wrong in words that follow the file's name, such as
// "is a named pipe" or "is 40 MB, larger than a profile can be" (fileKind names the kind of file
// the caller expected, "a profile").
ReadFault ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* out, QString* why,
                          const QString& fileKind = QStringLiteral("such a file"));

}  // namespace files
