#include "util/TDM_001.h"

#include "platform/db/FDQuery.h"

#include <QCoreApplication>
#include <optional>

namespace {

std::optional<bool>& dmSubOverride()
{
    static std::optional<bool> sub;
    return sub;
}

TDMOwnerMenuStringFunc& dmOwnerMenuStringFunc()
{
    static TDMOwnerMenuStringFunc func;
    return func;
}

} // namespace

bool IsDMSubDatabase()
{
    if (const auto& sub = dmSubOverride())
        return *sub;
    const QStringList args = QCoreApplication::arguments();
    return args.size() > 1 && args.at(1) == QLatin1String("SUB");
}

void SetDMSubDatabase(bool Sub)
{
    dmSubOverride() = Sub;
}

void ResetDMSubDatabase()
{
    dmSubOverride().reset();
}

QString DMConnectionName()
{
    return IsDMSubDatabase() ? QStringLiteral("DB_QBSUB") : QStringLiteral("DB_QB2");
}

void SetDMOwnerMenuStringFunc(TDMOwnerMenuStringFunc Func)
{
    dmOwnerMenuStringFunc() = std::move(Func);
}

TDM_001::TDM_001(TComponent* AOwner) : TComponent(AOwner) {}

TDM_001::~TDM_001() = default;

void TDM_001::DataModuleCreate(TObject* /*Sender*/)
{
    const QString connection = DMConnectionName();
    for (int i = 0; i < ComponentCount(); ++i) {
        // The data layer expands no macros in SQL text, so there is no macro
        // processing to switch off: the text goes to the server as written,
        // with its values bound.
        if (auto* query = dynamic_cast<TFDQuery*>(Components(i))) {
            query->Connection = nullptr;
            query->ConnectionName = connection;
        }
    }
    const auto& func = dmOwnerMenuStringFunc();
    FMenuString = func && Owner() ? func(Owner()) : QString();
}

void TDM_001::DataModuleDestroy(TObject* /*Sender*/) {}
