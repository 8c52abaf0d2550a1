#pragma once
// The socket layer's name services, used only to learn this PC's own host
// name and an address for it (the peer-exchange files record both). No
// connection is ever made.
#include <QString>

// This PC's host name as the system reports it (at most 511 bytes, taken
// as local 8-bit text); empty when it cannot be read.
QString SocketHostName();
// The first IPv4 address the resolver gives for HostName, dotted
// ("192.168.1.20"); empty for an empty name or one that does not resolve.
QString SocketFirstIPv4(const QString& HostName);
