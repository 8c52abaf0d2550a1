#include "platform/db/FbServiceOutput.h"

#include "platform/db/FDError.h"

#include <exception>
#include <ibase.h>
#include <vector>

QStringList FbReadServiceOutput(const TFbServiceLineQuery& Query, const QString& What, const TFbServiceLineSink& OnLine)
{
    QStringList lines;
    std::exception_ptr failure;
    // The engine's buffer of a service's output is far smaller: a line
    // always fits.
    std::vector<unsigned char> reply(16384);
    for (;;) {
        // A request the engine answered nothing to reads as no line.
        reply[0] = isc_info_end;
        try {
            Query(reply.data(), static_cast<unsigned>(reply.size()));
        } catch (...) {
            if (failure)
                break;
            failure = std::current_exception();
            continue;
        }
        const bool isLine = reply[0] == isc_info_svc_line;
        // The length is two bytes, low first, unsigned.
        const size_t len = isLine ? reply[1] | static_cast<size_t>(reply[2]) << 8 : 0;
        if (!isLine || len + 4 > reply.size()) {
            if (failure)
                break;
            const QString message = QStringLiteral("The engine's answer for the service's output is not a line");
            throw EFDDBEngineException(FDErrorKindOf(0, message), 0, message, What);
        }
        if (len > 0) {
            lines << QString::fromUtf8(reinterpret_cast<const char*>(reply.data() + 3), static_cast<int>(len));
            if (OnLine)
                OnLine(lines.back());
        } else if (reply[3] != isc_info_data_not_ready)
            break;
    }
    if (failure)
        std::rethrow_exception(failure);
    return lines;
}
