#include "platform/win/HostNames.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

QString SocketHostName()
{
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
            break;
        }
    }
    ::freeaddrinfo(res);
    return out;
}
