#pragma once
// Stand-in openers for registered menu screens, for the life of the object:
// what was registered before (the program's own screens, registered once
// per process) is put back at its end, so that a later test of the same
// process opens the real screens again.
//
//   TMenuScreenStandIns standIns;   // after what the stand-ins capture
//   standIns.Register("TFMMCGEPO", [&](TFMQBMENU01*, const TQBMenuAction& a) { ...; return 0; });
#include "app/QBMenuDispatch.h"
#include "support/ScreenStandIns.h"

struct TMenuScreenRegistry {
    using Entry = TQBMenuScreenFunc;
    static Entry Of(const QString& ClassName) { return MenuScreenOf(ClassName); }
    static bool Has(const Entry& E) { return static_cast<bool>(E); }
    static void Register(const QString& ClassName, Entry E) { RegisterMenuScreen(ClassName, std::move(E)); }
    static void Unregister(const QString& ClassName) { UnregisterMenuScreen(ClassName); }
};
using TMenuScreenStandIns = TScreenStandIns<TMenuScreenRegistry>;
