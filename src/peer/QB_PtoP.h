#pragma once
// QB_PtoP: the procedures of the peer exchange that other parts of the
// system call. This PC's address goes into the rows entered on a peer PC
// (PC_ID), into the exchange status file and into the lock information.
#include <QString>
#include <QStringList>

// This PC's IP address as dotted text: the first IPv4 address of its own
// host name; empty when the name cannot be read or resolved.
QString GetLocalIPAddress();
// "192.168.1.2" as "192.168.  1.  2": each of the four parts right-aligned
// in three columns, for the four-box address entry.
QString FormatIpForDisplay(const QString& IP);

// ---- the main installation's settings file of the exchange ----------------

// The exchange folder (no trailing separator). Local: the program folder's
// "P2P". The main installation's, as this PC sees it: the drive of QB2.INI
// [CONTROL] "MSTDATA1" (a network drive: its root, where the main
// installation's exchange share is mapped; a local drive: the company-root
// folder on it + "/qbmain/P2P"); without a drive the local one.
QString GetP2PFolder(bool IsLocal);
// Puts the main installation's exchange folder elsewhere (tests); empty
// gives the rule above back.
void SetMasterP2PFolder(const QString& Folder);
// One value of MSTPC.INI in the main installation's exchange folder; empty
// when the file, the key or the folder is missing.
QString ReadMstPcIniString(const QString& Section, const QString& Key);
// Every Key=Value line of one section of that file into List (cleared
// first; empty when the folder is unreachable).
void ReadMstPcIniSection(const QString& Section, QStringList& List);
