#pragma once
// Writing a file whole so that it is never lost: the bytes go to a
// temporary file beside it, reach the disk, and the temporary file is
// renamed into place. Every short write is an error (a full disk or a size
// limit must never leave a cut file behind). A file that the user may not
// write is refused (the rename alone would replace it). The replacement
// keeps the old file's permissions and owner where allowed; a symbolic link
// stays a link and the file it leads to is replaced.
#include <QByteArray>
#include <QString>

// Answers false with the reason in Error when the file could not be
// written; the old file is then untouched.
bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes, QString* Error = nullptr);

// Whether WriteFileAtomically may replace the existing file FileName: a
// regular file the user may write, in a folder the user may write (the
// rename needs it). Asked before a question or a long run, so that what
// cannot be replaced is said at once.
bool CanReplaceFile(const QString& FileName);
