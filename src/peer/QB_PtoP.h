#pragma once
// QB_PtoP: the procedures of the peer exchange that other parts of the
// system call. This PC's address goes into the rows entered on a peer PC
// (PC_ID), into the exchange status file and into the lock information.
#include <QString>

// This PC's IP address as dotted text: the first IPv4 address of its own
// host name; empty when the name cannot be read or resolved.
QString GetLocalIPAddress();
// "192.168.1.2" as "192.168.  1.  2": each of the four parts right-aligned
// in three columns, for the four-box address entry.
QString FormatIpForDisplay(const QString& IP);
