#include "inquiry/PSQBSLSIIRE.h"

#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBAPTOKUHD.h"

#include <memory>

namespace {

TPSQBSLSIIRE::TSearchFunc& psSiireSearch()
{
    static TPSQBSLSIIRE::TSearchFunc f;
    return f;
}

} // namespace

void TPSQBSLSIIRE::SetSearchFunc(TSearchFunc Func)
{
    psSiireSearch() = std::move(Func);
}

const QStringList& TPSQBSLSIIRE::ColumnFields()
{
    static const QStringList fields{QStringLiteral("CSTM_CD"), QStringLiteral("INITIAL_WORD"), QStringLiteral("CSTM_NM"),
                                    QStringLiteral("BRANCH_NM")};
    return fields;
}

TPSQBSLSIIRE::TPSQBSLSIIRE(TComponent* AOwner)
    : TQBSLPartnerRowList(AOwner, QStringLiteral("TPSQBSLSIIRE"), QStringLiteral("TabSire"), QStringLiteral("dbgSire"),
                          ColumnFields(), {58, 30, 330, 250})
{
    SetName(QStringLiteral("PSQBSLSIIRE"));
    setProperty("QBClassName", QStringLiteral("TPSQBSLSIIRE"));
    SetCaption(QStringLiteral("仕入先一覧"));
    TabSire = ListTab;
    dbgSire = ListGrid;
    LimitErrorNo = 583;
    SelectAllStopErrorNo = 584;
    CorporateKind = 0;
    // A row number or a supplier code.
    LimitNumberField(6, true);
    ShowTitles();
    FormResize(this);
    DoCreate();
}

TPSQBSLSIIRE::~TPSQBSLSIIRE()
{
    DoDestroy();
}

Word TPSQBSLSIIRE::Execute(int& LK_Code)
{
    return Run(false, QStringLiteral("ALL"), LK_Code, MenuString());
}

Word TPSQBSLSIIRE::Execute2(TStringList* LK_CodeList)
{
    return RunMulti(false, QStringLiteral("ALL"), LK_CodeList, false, MenuString());
}

QStringList TPSQBSLSIIRE::Titles() const
{
    return {QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("頭"), QStringLiteral("仕入先名"), QStringLiteral("営業所名")};
}

QString TPSQBSLSIIRE::BuildSql(QVariantList& Params) const
{
    const TBindFunc bind = ParamBinder(Params);
    QString sql = QStringLiteral("SELECT S.CSTM_CD, S.INITIAL_WORD, S.CSTM_NM, S.BRANCH_NM FROM QB_SIREMSTR S"
                                 " WHERE S.CSTM_CD <> 999999");
    sql += QBSLList::KanaTabCondition(AP_Tab, QStringLiteral("S.INITIAL_WORD"), bind);
    sql += SearchConditions(QStringLiteral("S"), bind);
    return sql + OrderBy(QStringLiteral("S"), {});
}

void TPSQBSLSIIRE::ReadRow(TFDQuery& Query, const QBSLPartnerRows::TTermColumns& /*Terms*/,
                           TQBSLPartnerRow& Row) const
{
    QBSLPartnerRows::ReadNames(Query, Row);
}

void TPSQBSLSIIRE::ShowRow(int Index)
{
    const TQBSLPartnerRow& r = Rows[std::size_t(Index)];
    const QString cells[] = {QBSLPartnerRows::CodeText(r.CSTM_CD), QBSLPartnerRows::InitialText(r.INITIAL_WORD),
                             r.CSTM_NM, r.BRANCH_NM};
    for (int c = 0; c < int(std::size(cells)); ++c)
        dbgSire->SetCells(FOrder[c], Index + 1, cells[c]);
}

void TPSQBSLSIIRE::AlignColumns()
{
    for (int c = 0; c < int(ColumnFields().size()); ++c)
        dbgSire->SetColAlignment(FOrder[c], c == 0 ? TAlignment::taCenter : TAlignment::taLeftJustify);
}

void TPSQBSLSIIRE::ShowOwnButtons(bool /*Peer*/, bool /*EBook*/)
{
    // The viewer's list registers, hides and prints nothing.
    for (TssButton* b : {btnTb1, btnTb2, btnTb4, btnTb7})
        SetButton(b, QString(), false);
}

Word TPSQBSLSIIRE::AskConditions(TQBSLPartner_AP_Rec& C)
{
    if (psSiireSearch())
        return psSiireSearch()(this, C);
    std::unique_ptr<TFMQBAPTOKUHD> d(new TFMQBAPTOKUHD(this));
    return d->execute(QStringLiteral("S"), C.AP_Name, C.AP_Kasira, C.AP_TantoCD, C.AP_Code, C.AP_ECode, C.AP_Kana,
                      C.AP_CatCd, C.AP_Tel, C.AP_Fax, C.AP_Mail);
}
