/*
 * Shows customers or suppliers in one four-column list, the side being fixed by IsTokui at
 * construction. That flag selects the table, the caption, the name column's title and the kind
 * passed to the search, while loading, selection and sorting run in the inherited list. BuildSql
 * makes the statement, ReadRow takes each record's names and ShowRow writes the cells through
 * FOrder. The two small classes at the end only choose the side and give the tab and grid their
 * own names.
 */
#include "inquiry/PSQBSLPartner.h"

#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "shell/TLK_EXEINFO.h"
#include "inquiry/PSQBAPTOKUHD.h"

#include <memory>

namespace {

// One function serves both the customer and the supplier list; it can tell them apart by the list
// it is given.
TPSQBSLPartnerList::TSearchFunc& psPartnerSearch()
{
    static TPSQBSLPartnerList::TSearchFunc f;
    return f;
}

} // namespace

void TPSQBSLPartnerList::SetSearchFunc(TSearchFunc Func)
{
    psPartnerSearch() = std::move(Func);
}

const QStringList& TPSQBSLPartnerList::ColumnFields()
{
    static const QStringList fields{QStringLiteral("CSTM_CD"), QStringLiteral("INITIAL_WORD"), QStringLiteral("CSTM_NM"),
                                    QStringLiteral("BRANCH_NM")};
    return fields;
}

// The base is built before IsTokui is set, so the texts that depend on the side are made in the
// body. ShowTitles therefore comes here. The four widths follow the order of ColumnFields.
TPSQBSLPartnerList::TPSQBSLPartnerList(TComponent* AOwner, bool Tokui, const QString& ClassName,
                                       const QString& TabName, const QString& GridName)
    : TPSQBViewerList(AOwner, ClassName, TabName, GridName, ColumnFields(), {58, 30, 330, 250}), IsTokui(Tokui)
{
    // Drops the leading T of the class name: "TPSQBSLTOKU" becomes "PSQBSLTOKU".
    SetName(ClassName.mid(1));
    setProperty("QBClassName", ClassName);
    SetCaption(Tokui ? QStringLiteral("得意先一覧") : QStringLiteral("仕入先一覧"));
    LimitErrorNo = 583;
    SelectAllStopErrorNo = 584;
    CorporateKind = 0;
    ShowTitles();
    FormResize(this);
    DoCreate();
}

TPSQBSLPartnerList::~TPSQBSLPartnerList()
{
    DoDestroy();
}

Word TPSQBSLPartnerList::Execute(int& LK_Code)
{
    return Run(false, QStringLiteral("ALL"), LK_Code, MenuString());
}

Word TPSQBSLPartnerList::Execute2(TStringList* LK_CodeList)
{
    return RunMulti(false, QStringLiteral("ALL"), LK_CodeList, false, MenuString());
}

QStringList TPSQBSLPartnerList::Titles() const
{
    return {QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("頭"),
            IsTokui ? QStringLiteral("得意先名") : QStringLiteral("仕入先名"), QStringLiteral("営業所名")};
}

// The side changes only the table; both tables are read with the same column names. Tab and search
// conditions are both added, so a row has to meet both.
QString TPSQBSLPartnerList::BuildSql(QVariantList& Params) const
{
    const TBindFunc bind = ParamBinder(Params);
    // The table name is the list's own fixed text.
    QString sql = QStringLiteral("SELECT S.CSTM_CD, S.INITIAL_WORD, S.CSTM_NM, S.BRANCH_NM FROM %1 S"
                                 " WHERE S.CSTM_CD <> 999999")
                      .arg(IsTokui ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR"));
    sql += QBSLList::KanaTabCondition(AP_Tab, QStringLiteral("S.INITIAL_WORD"), bind);
    sql += SearchConditions(QStringLiteral("S"), bind);
    return sql + OrderBy(QStringLiteral("S"), {});
}

void TPSQBSLPartnerList::ReadRow(TFDQuery& Query, const QBSLPartnerRows::TTermColumns& /*Terms*/,
                                 TQBSLPartnerRow& Row) const
{
    // The statement selects no terms columns, so Terms stays unused and only the names are read.
    QBSLPartnerRows::ReadNames(Query, Row);
}

void TPSQBSLPartnerList::ShowRow(int Index)
{
    const TQBSLPartnerRow& r = Rows[std::size_t(Index)];
    // The cells stand in the order of ColumnFields, since c also indexes FOrder. A column added to
    // one must be added to the other.
    const QString cells[] = {QBSLPartnerRows::CodeText(r.CSTM_CD), QBSLPartnerRows::InitialText(r.INITIAL_WORD),
                             r.CSTM_NM, r.BRANCH_NM};
    for (int c = 0; c < int(std::size(cells)); ++c)
        ListGrid->SetCells(FOrder[c], Index + 1, cells[c]);
}

void TPSQBSLPartnerList::AlignColumns()
{
    for (int c = 0; c < int(ColumnFields().size()); ++c)
        ListGrid->SetColAlignment(FOrder[c], c == 0 ? TAlignment::taCenter : TAlignment::taLeftJustify);
}

void TPSQBSLPartnerList::ShowOwnButtons(bool /*Peer*/, bool /*EBook*/)
{
    // The viewer's list registers, hides and prints nothing.
    for (TssButton* b : {btnTb1, btnTb2, btnTb4, btnTb7})
        SetButton(b, QString(), false);
}

Word TPSQBSLPartnerList::AskConditions(TQBSLPartner_AP_Rec& C)
{
    // A function set by SetSearchFunc replaces the dialog completely and gets the conditions
    // unchanged, staff code included.
    if (psPartnerSearch())
        return psPartnerSearch()(this, C);
    // The viewer's own search: it holds no staff condition.
    std::unique_ptr<TPSQBAPTOKUHD> d(new TPSQBAPTOKUHD(this));
    // The dialog neither shows nor returns a staff code, so one left in the record would stay
    // there without the user seeing it.
    C.AP_TantoCD = 0;
    return d->execute(PartnerKind(), C.AP_Name, C.AP_Kasira, C.AP_Code, C.AP_ECode, C.AP_Kana, C.AP_CatCd, C.AP_Tel,
                      C.AP_Fax, C.AP_Mail);
}

TPSQBSLTOKU::TPSQBSLTOKU(TComponent* AOwner)
    : TPSQBSLPartnerList(AOwner, true, QStringLiteral("TPSQBSLTOKU"), QStringLiteral("TabToku"),
                         QStringLiteral("dbgToku"))
{
    // Second names for the tab and grid the base has made, not further controls.
    TabToku = ListTab;
    dbgToku = ListGrid;
}

TPSQBSLTOKU::~TPSQBSLTOKU() = default;

TPSQBSLSIIRE::TPSQBSLSIIRE(TComponent* AOwner)
    : TPSQBSLPartnerList(AOwner, false, QStringLiteral("TPSQBSLSIIRE"), QStringLiteral("TabSire"),
                         QStringLiteral("dbgSire"))
{
    TabSire = ListTab;
    dbgSire = ListGrid;
}

TPSQBSLSIIRE::~TPSQBSLSIIRE() = default;
