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
// The first IPv4 address of a network interface that is up and is not a
// loopback one, dotted; empty when there is none. (A host's own name often
// resolves to a loopback address such as 127.0.1.1, which no other
// workstation can use.)
QString SocketFirstInterfaceIPv4();
