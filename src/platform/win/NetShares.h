#pragma once
// Sharing folders on the network and mapping network drives, as the peer
// exchange asks for them.
//
// Shares: this PC's user shares of the file server, made, listed and
// removed by the file server's own tool ("net usershare", started through
// its absolute path with an argument vector, never through a shell). What
// counts is what the tool lists afterwards: a run that exits 0 but leaves
// no share did not share anything.
//
// Mapped drives: a letter of the drive table (platform/win/Drives.h)
// connected to a network share. Only a share that is mounted on this PC
// (a share entry of the drive table whose folder exists) can be mapped;
// any other answers the system's 53 (the network path was not found).
// Mappings live in the table file, so every mapping is persistent.
#include "platform/vcl/Classes.h"

#include <QString>
#include <QStringList>

// ---- user shares -----------------------------------------------------------

// The share tool (default "/usr/bin/net"); empty gives the default back.
// Tests point it at a stand-in of their own.
void SetNetShareProgram(const QString& Path);
QString NetShareProgram();

// The names of this PC's user shares (as the tool lists them); empty when
// the tool is missing or fails.
QStringList ListUserShares();
// Whether a user share of that name exists; names ignore case.
bool UserShareExists(const QString& Name);
// Shares Folder as Name; ReadOnly: everybody may only read, otherwise the
// users the server lets in may read and write (guests never). Answers the
// tool's exit code (-1 when it could not be started).
int AddUserShare(const QString& Name, const QString& Folder, bool ReadOnly);
// Removes the share; the tool's exit code (-1 when it could not start).
int DeleteUserShare(const QString& Name);

// ---- network drives (WNetAddConnection2 / WNetCancelConnection2) -------------

constexpr int CONNECT_UPDATE_PROFILE = 0x1;
constexpr Cardinal NO_ERROR_NET = 0;
constexpr Cardinal ERROR_DEVICE_ALREADY_REMEMBERED = 1202;
constexpr Cardinal ERROR_ALREADY_ASSIGNED = 85;
constexpr Cardinal ERROR_BAD_DEVICE = 1200;

// Maps RemoteName ("\\server\share", either separator, case ignored) to
// LocalName ("X:"): 0 on success; 53 when the share is not mounted here;
// 1200 for a name that is not a drive letter; 85 when the letter is in use
// by a folder or a medium; a letter already mapped to a share is mapped
// anew. Flags are kept for the callers' sake (every mapping is persistent).
Cardinal ConnectNetworkDrive(const QString& LocalName, const QString& RemoteName, int Flags);
// Removes the mapping of Name ("X:"): 0, 2250 when the letter is not
// mapped to a share, 1200 for a name that is not a drive letter.
Cardinal DisconnectNetworkDrive(const QString& Name, int Flags);
// The share a letter is mapped to (in "\\server\share" form), empty when
// it is not a mapped network drive.
QString MappedShareOf(QChar Letter);
