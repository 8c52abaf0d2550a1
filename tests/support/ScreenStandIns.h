#pragma once
// Stand-ins in a by-name screen registry, for the life of the object: what
// each class had before its first stand-in (the program's own screens,
// registered once per process) is put back at its end, so that a later test
// of the same process meets the registry as it was.
//
// TRegistry names the registry:
//   using Entry = ...;                                  what a class registers
//   static Entry Of(const QString& ClassName);          empty when none
//   static bool Has(const Entry& E);
//   static void Register(const QString& ClassName, Entry E);
//   static void Unregister(const QString& ClassName);
#include <QString>
#include <utility>
#include <vector>

template <class TRegistry>
class TScreenStandIns {
public:
    using Entry = typename TRegistry::Entry;

    TScreenStandIns() = default;
    TScreenStandIns(const TScreenStandIns&) = delete;
    TScreenStandIns& operator=(const TScreenStandIns&) = delete;
    ~TScreenStandIns() { Restore(); }

    void Register(const QString& ClassName, Entry E)
    {
        Keep(ClassName);
        TRegistry::Register(ClassName, std::move(E));
    }
    // The class opens nothing until the end.
    void Unregister(const QString& ClassName)
    {
        Keep(ClassName);
        TRegistry::Unregister(ClassName);
    }
    // Remembers what the class has now, for a registration made elsewhere
    // (the program's own register function) to be undone at the end.
    void Keep(const QString& ClassName)
    {
        for (const auto& k : FKept)
            if (k.first == ClassName)
                return;
        FKept.emplace_back(ClassName, TRegistry::Of(ClassName));
    }
    // Puts back what each class had before its first stand-in.
    void Restore()
    {
        for (auto it = FKept.rbegin(); it != FKept.rend(); ++it) {
            if (TRegistry::Has(it->second))
                TRegistry::Register(it->first, it->second);
            else
                TRegistry::Unregister(it->first);
        }
        FKept.clear();
    }

private:
    std::vector<std::pair<QString, Entry>> FKept;
};
