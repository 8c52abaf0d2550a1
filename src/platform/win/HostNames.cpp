/*
 * Asks the system for this PC's name and for IPv4 addresses, taken either from the resolver or
 * from the interface list. No state is kept between calls, and a failure comes back as an empty
 * string. Both address searches take the first match in the order the system lists them.
 */
#include "platform/win/HostNames.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

QString SocketHostName()
{
    // A name that is cut short may come back without its terminator, so one byte is held back for
    // it.
    std::array<char, 512> buf{};
    if (::gethostname(buf.data(), buf.size() - 1) != 0)
        return QString();
    buf.back() = '\0';
    return QString::fromLocal8Bit(buf.data());
}

QString SocketFirstIPv4(const QString& HostName)
{
    if (HostName.isEmpty())
        return QString();
    const QByteArray name = HostName.toLocal8Bit();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (::getaddrinfo(name.constData(), nullptr, &hints, &res) != 0 || !res)
        return QString();
    QString out;
    for (addrinfo* p = res; p; p = p->ai_next) {
        if (p->ai_family != AF_INET || !p->ai_addr)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* sin = reinterpret_cast<const sockaddr_in*>(p->ai_addr);
        if (::inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text)) {
            out = QString::fromLatin1(text);
            // Leaves the loop rather than the function, so that the list is still freed.
            break;
        }
    }
    ::freeaddrinfo(res);
    return out;
}

QString SocketFirstInterfaceIPv4()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return QString();
    QString out;
    for (ifaddrs* p = list; p; p = p->ifa_next) {
        // An interface without an address has a null ifa_addr.
        if (!p->ifa_addr || p->ifa_addr->sa_family != AF_INET)
            continue;
        if ((p->ifa_flags & IFF_UP) == 0 || (p->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(p->ifa_addr);
        // 127.0.0.0/8 is loopback whatever the interface says.
        if ((ntohl(sin->sin_addr.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text)) {
            out = QString::fromLatin1(text);
            break;
        }
    }
    ::freeifaddrs(list);
    return out;
}
