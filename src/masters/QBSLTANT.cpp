/*
 * Lets the user pick one staff member or mark several in a modal list built on TFMQBWNCodeList.
 * Both entry points set the mode, the starting code or marks and a zero RetKey before ShowModal,
 * and copy the result back only when RetKey is 13. The overrides describe the list to the base:
 * columns, statement, sort keys, menu id and how a new member is entered through the shared
 * master.
 */
#include "masters/QBSLTANT.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "platform/vcl/Classes.h"
#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"

TFMQBSLTANT::TFMQBSLTANT(TComponent* AOwner) : TFMQBWNCodeList(AOwner, QStringLiteral("TFMQBSLTANT"), QStringLiteral("dbgTant"))
{
    SetName(QStringLiteral("FMQBSLTANT"));
    SetCaption(ListCaption());
    FormResize(this);
    DoCreate();
}

TFMQBSLTANT::~TFMQBSLTANT()
{
    DoDestroy();
}

Word TFMQBSLTANT::Execute(int& LK_Code)
{
    MultiMode = false;
    FCode = LK_Code;
    // Cleared before each run, so that a form used again does not report the key of its previous
    // run.
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

Word TFMQBSLTANT::Execute2(TStringList* LK_CodeList)
{
    MultiMode = true;
    SelList.clear();
    // A null list simply starts without marks.
    for (int i = 0; LK_CodeList && i < LK_CodeList->Count(); ++i)
        SelList << LK_CodeList->Strings(i);
    FCode = 0;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13 && LK_CodeList) {
        LK_CodeList->Clear();
        for (const QString& c : SelList)
            LK_CodeList->Add(c);
    }
    return RetKey;
}

QList<TFMQBWNCodeList::TColumn> TFMQBSLTANT::Columns() const
{
    return {{QStringLiteral("TANTO_CD"), QStringLiteral("ｺｰﾄﾞ"), 60, false},
            {QStringLiteral("TANTO_NM"), QStringLiteral("担当者名"), 200, false},
            {QStringLiteral("CLSS_NM"), QStringLiteral("部門名"), 180, false}};
}

QString TFMQBSLTANT::BuildSelect(QVariantList& Params) const
{
    return QStringLiteral("SELECT T.TANTO_CD, T.TANTO_NM, T.CLSS_CD, C.CLSS_NM FROM QB_TANTMSTR T"
                          " LEFT JOIN QB_CLSSMSTR C ON C.CLSS_CD = T.CLSS_CD"
                          " JOIN QB_TANTLINK L ON L.TANTO_CD = T.TANTO_CD AND L.LINK_CD = %1"
                          " WHERE T.TANTO_CD <> 999999")
        .arg(Bind(Params, GetMenuLinkCode(MenuString())));
}

QStringList TFMQBSLTANT::SortKeys(const QString& Field) const
{
    // Members of the same name or department need the code as second key to stand in a definite
    // order.
    if (Field == QLatin1String("TANTO_NM"))
        return {QStringLiteral("T.TANTO_NM"), QStringLiteral("T.TANTO_CD")};
    // The department column orders by the department's code.
    if (Field == QLatin1String("CLSS_NM"))
        return {QStringLiteral("T.CLSS_CD"), QStringLiteral("T.TANTO_CD")};
    return {QStringLiteral("T.TANTO_CD")};
}

QString TFMQBSLTANT::OwnMenuId() const
{
    return GetProgramVariant() != 0 ? QStringLiteral("C3") : QStringLiteral("H6_1");
}

bool TFMQBSLTANT::NewEntryPossibleByMRL() const
{
    // The pointers are tested first, so a module that is not created yields false instead of a
    // call through null.
    return DMQB_MRL && DMQB_MASTER && DMQB_MRL->GetLinkVersion() > 0 && DMQB_MASTER->GetMRLUseLink();
}

bool TFMQBSLTANT::NewEntryByMRL(int& Code)
{
    if (!NewEntryPossibleByMRL())
        return false;
    int id = 0;
    // The shared master files the new entry under the company, by its name
    // and client code.
    DMQB_MRL->CallRCStaffNew(this, id, TLK_EXEINFO.TradeName(), CompanyCode(), 0);
    Code = 0;
    // True tells that the entry was run, not that a member exists: when the id has no code, the
    // caller gets true with Code 0.
    if (!DMQB_MRL->TantoIDToCode(id, Code))
        Code = 0;
    return true;
}
