#include "inquiry/PSQBSLGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "inquiry/PSQBSLSIIRE.h"
#include "masters/QBSLListParts.h"
#include "masters/QBWNGOODSGR.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"

#include <QGroupBox>
#include <memory>

namespace {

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

TPSQBSLGOODS::TPSQBSLGOODS(TComponent* AOwner) : TFMQBSLGoodsListBase(AOwner, QStringLiteral("TabShohin"), 14)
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
    // A row number or a goods code.
    LimitNumberField(16, false);
    FormResize(this);
    DoCreate();
}

TPSQBSLGOODS::~TPSQBSLGOODS()
{
    DoDestroy();
}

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
    const QString field = ColumnFields().contains(SortName) ? SortName : QStringLiteral("GOODS_CD");
    sql += QStringLiteral(" ORDER BY G.") + field + dir;
    if (field != QLatin1String("GOODS_CD"))
        sql += QStringLiteral(", G.GOODS_CD") + dir;
    return sql;
}

bool TPSQBSLGOODS::ReadCurrentRows()
{
    TFDQuery q(nullptr);
    QVariantList params;
    OpenListQuery(q, BuildSql(params), params);
    Rows.clear();
    for (; !q.Eof(); q.Next())
        Rows.push_back(ReadListRow(q));
    q.Close();
    return true;
}

void TPSQBSLGOODS::ShowColumnTitles(TssStringGrid* Grid)
{
    static const char16_t* const titles[] = {u"ｺｰﾄﾞ", u"頭", u"商品名", u"規格"};
    for (int c = 0; c < 4 && c < FOrder.size(); ++c) {
        Grid->SetCells(FOrder[c], 0, QString::fromUtf16(titles[c]));
        Grid->SetColAlignment(FOrder[c], c == 0 ? TAlignment::taCenter : TAlignment::taLeftJustify);
    }
}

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
    SortName = FirstConditionField({{!c.AP_Name.isEmpty(), "GOODS_NM"}, {!c.AP_Kasira.isEmpty(), "GOODS_INI"}},
                                   "GOODS_CD");
    return true;
}

// ---- the goods search dialog ----

TPSQBAPGOODSHD::TPSQBAPGOODSHD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("PSQBAPGOODSHD"));
    setProperty("QBClassName", QStringLiteral("TPSQBAPGOODSHD"));
    SetCaption(QStringLiteral("商品の検索"));
    SetClientSize(560, 330);
    const TssControlMaker make{this, 26};
    auto* g = new QGroupBox(QStringLiteral(" 検索条件 "), this);
    g->setGeometry(8, 8, 544, 260);
    make.label(g, QStringLiteral("頭文字"), 12, 28, 80);
    Edt_Kasira = make.edit(g, "Edt_Kasira", 100, 24, 50, 2);
    make.label(g, QStringLiteral("コード"), 12, 62, 80);
    Edt_Code = make.edit(g, "Edt_Code", 100, 58, 160, 16);
    make.label(g, QStringLiteral("～"), 264, 62, 20);
    Edt_ECode = make.edit(g, "Edt_ECode", 286, 58, 160, 16);
    make.label(g, QStringLiteral("商品名"), 12, 96, 80);
    Edt_GoodsName = make.edit(g, "Edt_GoodsName", 100, 92, 330, 32);
    make.label(g, QStringLiteral("規　格"), 12, 130, 80);
    edtGoodsType = make.edit(g, "edtGoodsType", 100, 126, 250, 20);
    make.label(g, QStringLiteral("商品組"), 12, 164, 80);
    edtKmiCode = make.edit(g, "edtKmiCode", 100, 160, 50, 3);
    lblKmiName = make.label(g, QString(), 156, 164, 250);
    btnKmiList = make.button(g, "btnKmiList", QStringLiteral("一覧"), 460, 160, 60);
    make.label(g, QStringLiteral("仕入先"), 12, 198, 80);
    edtSiireCd = make.edit(g, "edtSiireCd", 100, 194, 80, 6);
    lblSiireName = make.label(g, QString(), 186, 198, 260);
    btnSiireList = make.button(g, "btnSiireList", QStringLiteral("一覧"), 460, 194, 60);
    btnExec = make.button(this, "btnExec", QStringLiteral("検索実行"), 280, 284, 130);
    btnClose = make.button(this, "btnClose", QStringLiteral("閉じる"), 420, 284, 130);
    btnExec->OnClick = [this](TObject*) { ExecSearch(); };
    btnClose->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    for (TssEdit* e : {edtKmiCode, edtSiireCd}) {
        e->OnEnter = [this, e](TObject*) { FEntered = e->Text(); };
        e->OnExit = [this, e](TObject*) { CheckCode(e); };
    }
    btnKmiList->OnClick = [this](TObject*) {
        int c = edtKmiCode->Text().toInt();
        std::unique_ptr<TFMQBWNGOODSGR> l(new TFMQBWNGOODSGR(this));
        if (l->Execute(c) == 13) {
            edtKmiCode->SetText(QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0')));
            CheckCode(edtKmiCode);
        }
    };
    btnSiireList->OnClick = [this](TObject*) {
        int c = edtSiireCd->Text().toInt();
        std::unique_ptr<TPSQBSLSIIRE> l(new TPSQBSLSIIRE(this));
        if (l->Execute(c) == 13) {
            edtSiireCd->SetText(QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0')));
            CheckCode(edtSiireCd);
        }
    };
    DoCreate();
}

TPSQBAPGOODSHD::~TPSQBAPGOODSHD()
{
    DoDestroy();
}

QString TPSQBAPGOODSHD::NameOf(TssEdit* Edit, int Code) const
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    if (Edit == edtKmiCode)
        q.SQL->SetText(QStringLiteral("SELECT GOODS_GR_NM AS NM FROM QB_GODSGRUP WHERE GOODS_GR = :PRM_CD"));
    else
        q.SQL->SetText(QStringLiteral("SELECT CSTM_NM AS NM FROM QB_SIREMSTR WHERE CSTM_CD = :PRM_CD"));
    q.ParamByName(QStringLiteral("PRM_CD"))->Value = Code;
    q.Open();
    const QString nm = q.Eof() ? QString() : q.FieldByName(QStringLiteral("NM"))->AsString() + QStringLiteral(" ");
    q.Close();
    return nm;
}

bool TPSQBAPGOODSHD::CheckCode(TssEdit* Edit)
{
    TLabel* name = Edit == edtKmiCode ? lblKmiName : lblSiireName;
    const int code = Edit->Text().trimmed().toInt();
    if (code == 0) {
        Edit->SetText(QString());
        name->SetCaption(QString());
        return true;
    }
    const QString nm = NameOf(Edit, code);
    if (nm.isEmpty()) {
        Edit->SetText(FEntered);
        const int back = FEntered.trimmed().toInt();
        name->SetCaption(back == 0 ? QString() : NameOf(Edit, back).trimmed());
        return false;
    }
    name->SetCaption(nm.trimmed());
    return true;
}

Word TPSQBAPGOODSHD::Execute(QString& LK_Name, QString& LK_Kasira, QString& LK_Code, QString& LK_ECode, int& LK_GrCd,
                             int& LK_SireCd, QString& LK_Type)
{
    RetKey = 0;
    Edt_Kasira->SetText(LK_Kasira);
    Edt_Code->SetText(LK_Code);
    Edt_ECode->SetText(LK_ECode);
    Edt_GoodsName->SetText(LK_Name);
    edtGoodsType->SetText(LK_Type);
    edtKmiCode->SetText(LK_GrCd == 0 ? QString() : QStringLiteral("%1").arg(LK_GrCd, 3, 10, QLatin1Char('0')));
    lblKmiName->SetCaption(LK_GrCd == 0 ? QString() : NameOf(edtKmiCode, LK_GrCd).trimmed());
    edtSiireCd->SetText(LK_SireCd == 0 ? QString() : QStringLiteral("%1").arg(LK_SireCd, 6, 10, QLatin1Char('0')));
    lblSiireName->SetCaption(LK_SireCd == 0 ? QString() : NameOf(edtSiireCd, LK_SireCd).trimmed());
    ShowModal();
    if (RetKey == 13) {
        LK_Name = Edt_GoodsName->Text();
        LK_Kasira = Edt_Kasira->Text();
        LK_Code = Edt_Code->Text();
        LK_ECode = Edt_ECode->Text();
        LK_GrCd = edtKmiCode->Text().trimmed().toInt();
        LK_SireCd = edtSiireCd->Text().trimmed().toInt();
        LK_Type = edtGoodsType->Text();
    }
    return RetKey;
}

void TPSQBAPGOODSHD::ExecSearch()
{
    RetKey = 13;
    Close();
}
