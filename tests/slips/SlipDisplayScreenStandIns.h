#pragma once
// Stand-ins for the screens the stored-slip display controller opens, put
// back as they were when the object ends (see support/ScreenStandIns.h).
#include "slips/QBMCSLIPDISP.h"
#include "support/ScreenStandIns.h"

struct TSlipDisplayScreenRegistry {
    using Entry = TSlipDisplayScreenClass;
    static Entry Of(const QString& ClassName) { return SlipDisplayScreenOf(ClassName); }
    static bool Has(const Entry& E) { return static_cast<bool>(E.Open); }
    static void Register(const QString& ClassName, Entry E) { RegisterSlipDisplayScreen(ClassName, std::move(E)); }
    static void Unregister(const QString& ClassName) { UnregisterSlipDisplayScreen(ClassName); }
};
using TSlipDisplayScreenStandIns = TScreenStandIns<TSlipDisplayScreenRegistry>;
