/*
 * One shared watch polls the printer list with a timer that exists only while listeners are
 * registered. Each tick compares a fresh reading with the last one and, on a difference, stores it
 * and then calls the listeners in order of their ids.
 */
#include "platform/print/PrinterWatch.h"

#include "platform/print/Printers.h"

#include <QStringList>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kPrinterWatchInterval = 1500;

QStringList PrinterWatchReading()
{
    QStringList list;
    // Order counts as well: the same printers listed in another sequence read as a change.
    for (const TPrinterDescription& d : GetInstalledPrinters())
        list << d.Name + QLatin1Char('\t') + d.Port;
    return list;
}

struct TPrinterWatch {
    std::unique_ptr<QTimer> Timer;
    QStringList Last;
    std::map<int, std::function<void()>> Listeners;
    int NextId = 1;

    void Check()
    {
        QStringList now = PrinterWatchReading();
        if (now == Last)
            return;
        Last = std::move(now);
        // A listener may stop listening (or start another) while it is
        // called: the ids are taken first.
        std::vector<int> ids;
        for (const auto& [id, f] : Listeners)
            ids.push_back(id);
        for (int id : ids) {
            const auto it = Listeners.find(id);
            if (it != Listeners.end()) {
                // The copy keeps the function alive while it runs, even if it removes its own
                // entry from the map.
                const std::function<void()> f = it->second;
                f();
            }
        }
    }
};

TPrinterWatch& PrinterWatch()
{
    static TPrinterWatch w;
    return w;
}

} // namespace

int AddPrinterListListener(std::function<void()> Listener)
{
    TPrinterWatch& w = PrinterWatch();
    const int id = w.NextId++;
    w.Listeners.emplace(id, std::move(Listener));
    if (!w.Timer) {
        // The first reading is taken before the timer starts, so printers already installed do not
        // trigger a call at the first tick.
        w.Last = PrinterWatchReading();
        w.Timer = std::make_unique<QTimer>();
        w.Timer->setInterval(kPrinterWatchInterval);
        QObject::connect(w.Timer.get(), &QTimer::timeout, [] { PrinterWatch().Check(); });
        w.Timer->start();
    }
    return id;
}

void RemovePrinterListListener(int Id)
{
    TPrinterWatch& w = PrinterWatch();
    w.Listeners.erase(Id);
    if (w.Listeners.empty())
        w.Timer.reset();
}

int PrinterListWatchInterval()
{
    return kPrinterWatchInterval;
}
