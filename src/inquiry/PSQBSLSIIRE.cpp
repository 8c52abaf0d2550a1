/*
 * Lists the suppliers in four columns for a single or a multiple choice. Execute and Execute2 hand
 * the run to the inherited list; ReadRows loads Rows from the BuildSql statement, and ShowRow
 * writes them to the grid columns that FOrder gives. AskConditions fills the condition record that
 * SearchConditions later turns into SQL.
 */
#include "inquiry/PSQBSLSIIRE.h"

#include "controls/ssStringGrid.h"
#include "core/TDM_001.h"
#include "core/QBCorporateInfo.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBAPTOKUHD.h"

#include <memory>

namespace {

// Empty by default, which makes AskConditions open the search dialog. The setting is shared by all
// lists of this class.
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

// The widths stand in the order of ColumnFields. dbgSire must be set before ShowTitles, which
// writes through it, and DoCreate comes last, when the form is complete.
TPSQBSLSIIRE::TPSQBSLSIIRE(TComponent* AOwner)
    : TFMQBSLPartnerList(AOwner, QStringLiteral("TPSQBSLSIIRE"), QStringLiteral("TabSire"), QStringLiteral("dbgSire"),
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
    ShowTitles();
    FormResize(this);
    DoCreate();
}

TPSQBSLSIIRE::~TPSQBSLSIIRE()
{
    // Runs while this class's overrides can still be reached, which would no longer hold in a base
    // destructor.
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

void TPSQBSLSIIRE::ShowTitles()
{
    static const char16_t* const titles[] = {u"ｺｰﾄﾞ", u"頭", u"仕入先名", u"営業所名"};
    // Grid row 0 is the title row. FOrder turns the field's position into its present grid column,
    // so the titles stay over their data when columns are moved.
    for (int c = 0; c < ColumnFields().size(); ++c)
        dbgSire->SetCells(FOrder[c], 0, QString::fromUtf16(titles[c]));
}

// bind collects the values in Params while the text is built, so the two are valid only as a pair
// from the same call. The code 999999 is left out on every tab.
QString TPSQBSLSIIRE::BuildSql(QVariantList& Params) const
{
    const TBindFunc bind = ParamBinder(Params);
    QString sql = QStringLiteral("SELECT S.CSTM_CD, S.INITIAL_WORD, S.CSTM_NM, S.BRANCH_NM FROM QB_SIREMSTR S"
                                 " WHERE S.CSTM_CD <> 999999");
    sql += QBSLList::KanaTabCondition(AP_Tab, QStringLiteral("S.INITIAL_WORD"), bind);
    sql += SearchConditions(QStringLiteral("S"), bind);
    return sql + OrderBy(QStringLiteral("S"), {});
}

void TPSQBSLSIIRE::ReadRows()
{
    TFDQuery q(nullptr);
    QVariantList params;
    OpenListQuery(q, BuildSql(params), params);
    // Cleared after the query has opened; an exception before this keeps the former rows.
    Rows.clear();
    for (; !q.Eof(); q.Next()) {
        TRow r;
        r.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger();
        r.INITIAL_WORD = q.FieldByName(QStringLiteral("INITIAL_WORD"))->AsString();
        r.CSTM_NM = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString();
        r.BRANCH_NM = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString();
        Rows.push_back(r);
    }
    q.Close();
}

void TPSQBSLSIIRE::ShowRow(int Index)
{
    const TRow& r = Rows[std::size_t(Index)];
    const int row = Index + 1;
    // The code is padded to six digits: 123 is shown as "000123". A longer code is not cut.
    dbgSire->SetCells(FOrder[0], row, QStringLiteral("%1").arg(r.CSTM_CD, 6, 10, QLatin1Char('0')));
    dbgSire->SetCells(FOrder[1], row, r.INITIAL_WORD.leftJustified(2, QLatin1Char(' ')));
    dbgSire->SetCells(FOrder[2], row, r.CSTM_NM);
    dbgSire->SetCells(FOrder[3], row, r.BRANCH_NM);
}

void TPSQBSLSIIRE::ShowOwnButtons(bool /*Peer*/, bool /*EBook*/)
{
    // The viewer's list registers, hides and prints nothing.
    for (TssButton* b : {btnTb1, btnTb2, btnTb4, btnTb7})
        SetButton(b, QString(), false);
}

// Returns the key the search ended with, either from the replacement function or from the dialog.
// "S" asks for suppliers, and C is passed field by field as both the starting values and the
// result, including the staff code.
Word TPSQBSLSIIRE::AskConditions(TQBSLPartner_AP_Rec& C)
{
    if (psSiireSearch())
        return psSiireSearch()(this, C);
    std::unique_ptr<TFMQBAPTOKUHD> d(new TFMQBAPTOKUHD(this));
    return d->execute(QStringLiteral("S"), C.AP_Name, C.AP_Kasira, C.AP_TantoCD, C.AP_Code, C.AP_ECode, C.AP_Kana,
                      C.AP_CatCd, C.AP_Tel, C.AP_Fax, C.AP_Mail);
}
