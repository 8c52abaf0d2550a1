#pragma once
// Stand-in openers for registered menu screens, for the life of the object:
// what was registered before (the program's own screens, registered once
// per process) is put back at its end, so that a later test of the same
// process opens the real screens again.
//
//   TMenuScreenStandIns standIns;   // after what the stand-ins capture
//   standIns.Register("TFMMCGEPO", [&](TFMQBMENU01*, const TQBMenuAction& a) { ...; return 0; });
#include "app/QBMenuDispatch.h"

#include <QString>
#include <utility>
#include <vector>

class TMenuScreenStandIns {
public:
    TMenuScreenStandIns() = default;
    TMenuScreenStandIns(const TMenuScreenStandIns&) = delete;
    TMenuScreenStandIns& operator=(const TMenuScreenStandIns&) = delete;
    ~TMenuScreenStandIns() { Restore(); }

    void Register(const QString& ClassName, TQBMenuScreenFunc Func)
    {
        Keep(ClassName);
        RegisterMenuScreen(ClassName, std::move(Func));
    }
    // The class opens nothing until the end.
    void Unregister(const QString& ClassName)
    {
        Keep(ClassName);
        UnregisterMenuScreen(ClassName);
    }
    // Puts back what each class had before its first stand-in.
    void Restore()
    {
        for (auto it = FKept.rbegin(); it != FKept.rend(); ++it) {
            if (it->second)
                RegisterMenuScreen(it->first, it->second);
            else
                UnregisterMenuScreen(it->first);
        }
        FKept.clear();
    }

private:
    void Keep(const QString& ClassName)
    {
        for (const auto& k : FKept)
            if (k.first == ClassName)
                return;
        FKept.emplace_back(ClassName, MenuScreenOf(ClassName));
    }
    std::vector<std::pair<QString, TQBMenuScreenFunc>> FKept;
};
