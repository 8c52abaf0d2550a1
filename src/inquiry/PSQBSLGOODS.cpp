/*
 * Lists goods for a single choice and asks for the search conditions that filter them. BuildSql
 * turns the current tab, conditions and sort into a statement, ReadCurrentRows loads its result
 * into Rows, and ShowRow writes a row to the grid through FOrder. TakeConditions changes FCond and
 * SortName only after a confirmed search, so BuildSql sees the new conditions when the rows are
 * next read. The search dialog reuses the controls of the ordinary goods search and supplies its
 * own name lookups and pick lists.
 */
#include "inquiry/PSQBSLGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "inquiry/PSQBSLPartner.h"
#include "masters/QBSLListParts.h"
#include "masters/QBWNGOODSGR.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace {

// One function for all goods lists, empty until SetSearchFunc fills it; while it is empty
// TakeConditions opens the real dialog. As a local static it is built on first use, whatever the
// start-up order of other statics.
TPSQBSLGOODS::TSearchFunc& psGoodsSearch()
{
    static TPSQBSLGOODS::TSearchFunc f;
    return f;
}

// The reserved goods code that is never listed.
const QString kReservedGoods = QStringLiteral("ﾟﾟﾟﾟﾟﾟﾟﾟﾟﾟﾟﾟﾟﾟﾟﾟ");

} // namespace

void TPSQBSLGOODS::SetSearchFunc(TSearchFunc Func)
{
    psGoodsSearch() = std::move(Func);
}

const QStringList& TPSQBSLGOODS::ColumnFields()
{
    static const QStringList f{QStringLiteral("GOODS_CD"), QStringLiteral("GOODS_INI"), QStringLiteral("GOODS_NM"),
                               QStringLiteral("GOODS_TYPE")};
    return f;
}

// The tab alias and captions come first, then the grid with one width for each entry of
// ColumnFields. The titles need the grid and FOrder, so ShowColumnTitles follows AddListGrid, and
// DoCreate runs last, on the finished form.
TPSQBSLGOODS::TPSQBSLGOODS(TComponent* AOwner) : TPSQBViewerList(AOwner, QStringLiteral("TabShohin"), 14)
{
    SetName(QStringLiteral("PSQBSLGOODS"));
    setProperty("QBClassName", QStringLiteral("TPSQBSLGOODS"));
    SetCaption(QStringLiteral("商品一覧"));
    TabShohin = ListTab;
    // The kana rows, the blank initial's tab without a caption.
    QStringList tabs = QBSLList::KanaTabCaptions();
    tabs[QBSLList::kTabBlank] = QString();
    SetTabCaptions(tabs);
    dbgShohin = AddListGrid(QStringLiteral("dbgShohin"), ColumnFields(), {160, 36, 460, 280}, SectionName, FOrder,
                            SortName, SortFlg, QStringLiteral("GOODS_CD"));
    ShowColumnTitles(dbgShohin);
    FormResize(this);
    DoCreate();
}

TPSQBSLGOODS::~TPSQBSLGOODS()
{
    // Called here and not left to a base destructor, because virtual calls still reach this
    // class's overrides at this point.
    DoDestroy();
}

// FCode carries the caller's code into the list and the chosen one out. LK_Code is changed only on
// 13, so any other ending leaves the caller's code as it was.
Word TPSQBSLGOODS::Execute(QString& LK_Code)
{
    FCode = LK_Code;
    const Word r = RunList(false, false, nullptr, false, QString());
    if (r == 13)
        LK_Code = FCode;
    return r;
}

QString TPSQBSLGOODS::BuildSql(QVariantList& Params) const
{
    const TBindFunc bind = ParamBinder(Params);
    QString sql = QStringLiteral("SELECT G.GOODS_CD, G.GOODS_INI, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT, G.GOODS_SEQ, "
                                 "G.CSTM_CD, G.GOODS_GR FROM QB_GODSMSTR G WHERE G.GOODS_CD <> %1")
                      .arg(bind(kReservedGoods));
    sql += QBSLList::KanaTabCondition(AP_Tab, QStringLiteral("G.GOODS_INI"), bind);
    if (AP_Tab == QBSLList::kTabSearch)
        sql += SearchConditions(bind);
    const QString dir = SortFlg ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // A column name cannot be bound as a value, so only a name from ColumnFields gets into the
    // text; anything else sorts by GOODS_CD.
    const QString field = ColumnFields().contains(SortName) ? SortName : QStringLiteral("GOODS_CD");
    sql += QStringLiteral(" ORDER BY G.") + field + dir;
    // Goods with equal sort values get a fixed order by code. When the code is the sort column
    // itself, it is not added twice.
    if (field != QLatin1String("GOODS_CD"))
        sql += QStringLiteral(", G.GOODS_CD") + dir;
    return sql;
}

bool TPSQBSLGOODS::ReadCurrentRows()
{
    TFDQuery q(nullptr);
    QVariantList params;
    OpenListQuery(q, BuildSql(params), params);
    // The old rows go only once the query is open, so an exception while opening it leaves them in
    // place.
    Rows.clear();
    for (; !q.Eof(); q.Next())
        Rows.push_back(ReadListRow(q));
    q.Close();
    return true;
}

// FOrder[c] is the grid column where field c stands now. With FOrder {1, 0, 2, 3} the code's title
// goes to column 1 and the initial's to column 0. ColumnsMoved calls this again, so titles and
// alignment follow a moved column.
void TPSQBSLGOODS::ShowColumnTitles(TssStringGrid* Grid)
{
    static const char16_t* const titles[] = {u"ｺｰﾄﾞ", u"頭", u"商品名", u"規格"};
    for (int c = 0; c < 4 && c < FOrder.size(); ++c) {
        Grid->SetCells(FOrder[c], 0, QString::fromUtf16(titles[c]));
        Grid->SetColAlignment(FOrder[c], c == 0 ? TAlignment::taCenter : TAlignment::taLeftJustify);
    }
}

// Index counts from 0 in Rows and must lie within it; grid row 0 holds the titles, so Rows[0]
// stands in grid row 1.
void TPSQBSLGOODS::ShowRow(int Index)
{
    const TGoodsRow& r = Rows[std::size_t(Index)];
    const int row = Index + 1;
    dbgShohin->SetCells(FOrder[0], row, r.GOODS_CD);
    dbgShohin->SetCells(FOrder[1], row, r.GOODS_INI.leftJustified(2, QLatin1Char(' ')));
    dbgShohin->SetCells(FOrder[2], row, r.GOODS_NM);
    dbgShohin->SetCells(FOrder[3], row, r.GOODS_TYPE);
}

bool TPSQBSLGOODS::TakeConditions()
{
    // The dialog edits a copy, so a search ended with anything but 13 leaves FCond and the sort as
    // they were.
    TQBSLGOODS_AP_Rec c = FCond;
    Word r = 0;
    if (psGoodsSearch()) {
        r = psGoodsSearch()(this, c);
    } else {
        std::unique_ptr<TPSQBAPGOODSHD> d(new TPSQBAPGOODSHD(this));
        r = d->Execute(c.AP_Name, c.AP_Kasira, c.AP_Code, c.AP_ECode, c.AP_GRCd, c.AP_SireCd, c.AP_Type);
    }
    if (r != 13)
        return false;
    FCond = c;
    // The name stands before the initial in the pairs, and GOODS_CD is the fallback when neither
    // was given.
    SortName = FirstConditionField({{!c.AP_Name.isEmpty(), "GOODS_NM"}, {!c.AP_Kasira.isEmpty(), "GOODS_INI"}},
                                   "GOODS_CD");
    return true;
}

// ---- the goods search dialog ----

TPSQBAPGOODSHD::TPSQBAPGOODSHD(TComponent* AOwner) : TFMQBAPGOODSHD(AOwner)
{
    SetName(QStringLiteral("PSQBAPGOODSHD"));
    setProperty("QBClassName", QStringLiteral("TPSQBAPGOODSHD"));
    SetCaption(QStringLiteral("商品の検索"));
    // These members are second names for controls the base dialog has already made; no control is
    // created here. A change through either name reaches the same control.
    Edt_Kasira = edtKasira;
    Edt_Code = edtCode;
    Edt_ECode = edtECode;
    Edt_GoodsName = edtName;
    edtGoodsType = edtType;
    edtKmiCode = edtGrCode;
    lblKmiName = lblGrName;
    btnKmiList = btnGr;
    edtSiireCd = edtSireCd;
    lblSiireName = lblSireName;
    btnSiireList = btnSire;
    btnExec = btnOK;
    btnClose = btnCancel;
    const std::pair<TssEdit*, const char*> names[] = {
        {Edt_Kasira, "Edt_Kasira"},       {Edt_Code, "Edt_Code"},         {Edt_ECode, "Edt_ECode"},
        {Edt_GoodsName, "Edt_GoodsName"}, {edtGoodsType, "edtGoodsType"}, {edtKmiCode, "edtKmiCode"},
        {edtSiireCd, "edtSiireCd"}};
    for (const auto& [e, n] : names)
        e->SetName(QString::fromLatin1(n));
    btnKmiList->SetName(QStringLiteral("btnKmiList"));
    btnSiireList->SetName(QStringLiteral("btnSiireList"));
    btnExec->SetName(QStringLiteral("btnExec"));
    btnClose->SetName(QStringLiteral("btnClose"));
}

TPSQBAPGOODSHD::~TPSQBAPGOODSHD() = default;

// The base method takes the group code before the two goods codes, here it comes after them.
// Several arguments share the type QString&, so the compiler would not notice two of them swapped.
Word TPSQBAPGOODSHD::Execute(QString& LK_Name, QString& LK_Kasira, QString& LK_Code, QString& LK_ECode, int& LK_GrCd,
                             int& LK_SireCd, QString& LK_Type)
{
    return execute(LK_Name, LK_Kasira, LK_GrCd, LK_Code, LK_ECode, LK_SireCd, LK_Type);
}

// Shared by both lookups: Sql must have the parameter PRM_CD and return its name under the alias
// NM. Name is emptied when no row is found, so an earlier name cannot remain.
bool TPSQBAPGOODSHD::NameOf(const QString& Sql, int Code, QString& Name) const
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(Sql);
    q.ParamByName(QStringLiteral("PRM_CD"))->Value = Code;
    q.Open();
    const bool found = !q.Eof();
    Name = found ? q.FieldByName(QStringLiteral("NM"))->AsString() : QString();
    q.Close();
    return found;
}

bool TPSQBAPGOODSHD::GroupName(int Code, QString& Name) const
{
    return NameOf(QStringLiteral("SELECT GOODS_GR_NM AS NM FROM QB_GODSGRUP WHERE GOODS_GR = :PRM_CD"), Code, Name);
}

bool TPSQBAPGOODSHD::SupplierName(int Code, QString& Name) const
{
    return NameOf(QStringLiteral("SELECT CSTM_NM AS NM FROM QB_SIREMSTR WHERE CSTM_CD = :PRM_CD"), Code, Name);
}

int TPSQBAPGOODSHD::PickGroup()
{
    // An empty or non-numeric field gives 0 as the list's starting code. The field is written only
    // on 13, and the list's result goes back to the caller in either case.
    int c = edtKmiCode->Text().trimmed().toInt();
    std::unique_ptr<TFMQBWNGOODSGR> l(new TFMQBWNGOODSGR(this));
    const Word r = l->Execute(c);
    if (r == 13)
        edtKmiCode->SetAsInteger(c);
    return r;
}

int TPSQBAPGOODSHD::PickSupplier()
{
    int c = edtSiireCd->Text().trimmed().toInt();
    // Opens the viewer's own supplier list; the field is handled as in PickGroup.
    std::unique_ptr<TPSQBSLSIIRE> l(new TPSQBSLSIIRE(this));
    const Word r = l->Execute(c);
    if (r == 13)
        edtSiireCd->SetAsInteger(c);
    return r;
}
