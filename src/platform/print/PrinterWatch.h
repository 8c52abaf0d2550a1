#pragma once
// The print system sends no notice when a printer is installed or removed.
// While someone listens, the installed printers (their names and ports)
// are read again at a fixed interval on the main thread; when they differ
// from the last reading, every listener is called. Without listeners
// nothing is read.
#include <functional>

// Starts listening; answers the id to stop with.
int AddPrinterListListener(std::function<void()> Listener);
void RemovePrinterListListener(int Id);
// The interval of the readings in milliseconds.
int PrinterListWatchInterval();
