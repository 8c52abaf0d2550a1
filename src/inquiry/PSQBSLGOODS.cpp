#include "inquiry/PSQBSLGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_001.h"
#include "inquiry/PSQBSLSIIRE.h"
#include "masters/QBSLListParts.h"
#include "masters/QBWNGOODSGR.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"

#include <QApplication>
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

TPSQBSLGOODS::TPSQBSLGOODS(TComponent* AOwner) : TFMWGPR_091(AOwner)
{
    SetName(QStringLiteral("PSQBSLGOODS"));
    setProperty("QBClassName", QStringLiteral("TPSQBSLGOODS"));
    SetCaption(QStringLiteral("商品一覧"));
    SetClientSize(1008, 640);
    TabShohin = new TssTabControl(this, this);
    TabShohin->SetName(QStringLiteral("TabShohin"));
    QStringList tabs = QBSLList::KanaTabCaptions();
    tabs[QBSLList::kTabBlank] = QString();
    for (const QString& t : tabs)
        TabShohin->AddTab(t);
    TabShohin->SetBounds(4, 40, 1000, 26);
    TabShohin->OnChange = [this](TObject*) { ChangeTab(TabShohin->TabIndex()); };
    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    sgrGyo->SetBounds(4, 68, 36, 480);
    dbgShohin = new TssStringGrid(this, this);
    dbgShohin->SetName(QStringLiteral("dbgShohin"));
    dbgShohin->SetColCount(4);
    dbgShohin->SetRowCount(2);
    dbgShohin->SetFixedRows(1);
    dbgShohin->SetFixedCols(0);
    dbgShohin->SetOptions(dbgShohin->Options() << goRowSelect << goColSizing << goColMoving);
    dbgShohin->SetBounds(42, 68, 962, 480);
    const int widths[4] = {160, 36, 460, 280};
    for (int c = 0; c < 4; ++c) {
        dbgShohin->SetColWidths(c, widths[c]);
        FOrder << c;
    }
    dbgShohin->SetColAlignment(0, TAlignment::taCenter);
    dbgShohin->OnDblClick = [this](TObject*) { ChooseRow(CurrentIndex()); };
    dbgShohin->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        if (IsTitleClick(S, int(B), Sh, X, Y)) {
            const TGridCoord c = dbgShohin->MouseCoord(X, Y);
            SortByColumn(FOrder.indexOf(c.X));
        }
    };
    sgrGyo->OnDblClick = [this](TObject*) { ChooseRow(dbgShohin->TopRow() - 1 + sgrGyo->Row() - 1); };
    edtNo->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        if (Key == VK_RETURN) {
            Key = 0;
            EnterCode();
        }
    };
    btnF2->OnClick = [this](TObject*) { SendKey(dbgShohin, VK_PRIOR, {}); };
    btnF3->OnClick = [this](TObject*) { SendKey(dbgShohin, VK_NEXT, {}); };
    btnF4->OnClick = [this](TObject*) {
        if (!edtNo->Text().trimmed().isEmpty()) {
            EnterCode();
            return;
        }
        RetKey = 115;
        Close();
    };
    btnF6->OnClick = [this](TObject*) { ChangeTab(AP_Tab >= 13 ? 0 : AP_Tab + 1); };
    btnF8->OnClick = [this](TObject*) { OpenConditionSearch(); };
    btnF10->OnClick = [this](TObject*) {
        RetKey = 121;
        Close();
    };
    DoCreate();
}

TPSQBSLGOODS::~TPSQBSLGOODS()
{
    DoDestroy();
}

Word TPSQBSLGOODS::Execute(QString& LK_Code)
{
    FCode = LK_Code;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

void TPSQBSLGOODS::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    LoadGridLayout(SectionName, dbgShohin, FOrder, 4);
    const QString sort = ReadSystemIni(SectionName, QStringLiteral("SortName"));
    // Only a column of this list sorts it.
    SortName = ColumnFields().contains(sort) ? sort : QStringLiteral("GOODS_CD");
    SortFlg = ReadSystemIni(SectionName, QStringLiteral("SortFlg")) != QLatin1String("1");
    static const char16_t* const titles[] = {u"ｺｰﾄﾞ", u"頭", u"商品名", u"規格"};
    for (int c = 0; c < 4; ++c)
        dbgShohin->SetCells(FOrder[c], 0, QString::fromUtf16(titles[c]));
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(6, 5501);
    SetFunctionButton(8, 778);
    SetFunctionButton(10, 728);
    btnF4->SetCaption(QStringLiteral("選択終了"));
    btnF4->setEnabled(true);
    DspGuideMessage(QStringLiteral("行番号で選択してください。"));
}

void TPSQBSLGOODS::FormActivate(TObject* Sender)
{
    TFMWGPR_091::FormActivate(Sender);
    LoadRows();
}

QString TPSQBSLGOODS::BuildSql(QVariantList& Params) const
{
    Params.clear();
    auto bind = [&Params](const QVariant& V) {
        Params << V;
        return QStringLiteral(":P%1").arg(Params.size() - 1);
    };
    QString sql = QStringLiteral("SELECT G.GOODS_CD, G.GOODS_INI, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT, G.GOODS_SEQ, "
                                 "G.CSTM_CD, G.GOODS_GR FROM QB_GODSMSTR G WHERE G.GOODS_CD <> %1")
                      .arg(bind(kReservedGoods));
    sql += QBSLList::KanaTabCondition(AP_Tab, QStringLiteral("G.GOODS_INI"), bind);
    if (AP_Tab == QBSLList::kTabSearch) {
        const TPSGoodsCond& c = FCond;
        auto like = [&](const char* Col, const QString& T, bool Contains) {
            sql += QStringLiteral(" AND G.%1 LIKE %2 ESCAPE '\\'").arg(QString::fromLatin1(Col), bind(QBSLList::LikeValue(T, Contains)));
        };
        if (!c.Name.isEmpty())
            like("GOODS_NM", c.Name, true);
        if (!c.Kasira.isEmpty())
            like("GOODS_INI", c.Kasira, false);
        if (!c.Code.isEmpty())
            sql += QStringLiteral(" AND G.GOODS_CD >= %1").arg(bind(c.Code));
        if (!c.ECode.isEmpty())
            sql += QStringLiteral(" AND G.GOODS_CD <= %1").arg(bind(c.ECode));
        if (c.GrCd != 0)
            sql += QStringLiteral(" AND G.GOODS_GR = %1").arg(bind(c.GrCd));
        if (c.SireCd != 0)
            sql += QStringLiteral(" AND G.CSTM_CD = %1").arg(bind(c.SireCd));
        if (!c.Type.isEmpty())
            like("GOODS_TYPE", c.Type, true);
    }
    const QString dir = SortFlg ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString field = ColumnFields().contains(SortName) ? SortName : QStringLiteral("GOODS_CD");
    sql += QStringLiteral(" ORDER BY G.") + field + dir;
    if (field != QLatin1String("GOODS_CD"))
        sql += QStringLiteral(", G.GOODS_CD") + dir;
    return sql;
}

void TPSQBSLGOODS::LoadRows()
{
    {
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        QVariantList params;
        q.SQL->SetText(BuildSql(params));
        for (int i = 0; i < params.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i))->Value = params.at(i);
        q.Open();
        Rows.clear();
        for (; !q.Eof(); q.Next())
            Rows.push_back({q.FieldByName(QStringLiteral("GOODS_CD"))->AsString(),
                            q.FieldByName(QStringLiteral("GOODS_INI"))->AsString(),
                            q.FieldByName(QStringLiteral("GOODS_NM"))->AsString(),
                            q.FieldByName(QStringLiteral("GOODS_TYPE"))->AsString()});
        q.Close();
    }
    ShowRows();
    const bool any = !Rows.empty();
    dbgShohin->setEnabled(any);
    sgrGyo->setEnabled(any);
    int at = 0;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].GOODS_CD == FCode)
            at = int(i);
    if (any)
        QBSLList::MoveCurrent(dbgShohin, at + 1, int(Rows.size()), FMoving);
    edtNo->SetText(any ? QString::number(CurrentIndex() + 1) : QString());
    edtNo->setFocus();
    edtNo->selectAll();
}

void TPSQBSLGOODS::ShowRows()
{
    dbgShohin->SetRowCount(std::max<int>(2, int(Rows.size()) + 1));
    for (int c = 0; c < 4; ++c)
        dbgShohin->SetCells(c, 1, QString());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const TRow& r = Rows[i];
        const int row = int(i) + 1;
        dbgShohin->SetCells(FOrder[0], row, r.GOODS_CD);
        dbgShohin->SetCells(FOrder[1], row, r.GOODS_INI.leftJustified(2, QLatin1Char(' ')));
        dbgShohin->SetCells(FOrder[2], row, r.GOODS_NM);
        dbgShohin->SetCells(FOrder[3], row, r.GOODS_TYPE);
    }
    QBSLList::ShowPageNumbers(sgrGyo, dbgShohin);
}

int TPSQBSLGOODS::CurrentIndex() const
{
    return dbgShohin->Row() - 1;
}

int TPSQBSLGOODS::VisibleRows() const
{
    return QBSLList::PageRows(dbgShohin, int(Rows.size()));
}

void TPSQBSLGOODS::EnterCode()
{
    if (Rows.empty() || !dbgShohin->isEnabled())
        return;
    const QString t = edtNo->Text().trimmed();
    if (t.isEmpty()) {
        RetKey = 115;
        Close();
        return;
    }
    bool num = false;
    const int n = t.toInt(&num);
    // Up to two digits within the visible page: a row of the page.
    if (num && t.size() <= 2 && n >= 1 && n <= VisibleRows() && dbgShohin->TopRow() - 1 + n <= int(Rows.size())) {
        ChooseRow(dbgShohin->TopRow() - 2 + n);
        return;
    }
    QString all;
    const QString code = DMQB_MASTER ? DMQB_MASTER->ChangeAutoGoodsCD(t, all) : t;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].GOODS_CD == code) {
            QBSLList::MoveCurrent(dbgShohin, int(i) + 1, int(Rows.size()), FMoving);
            ChooseRow(int(i));
            return;
        }
    edtNo->SetText(QString::number(CurrentIndex() + 1));
}

void TPSQBSLGOODS::ChooseRow(int Index)
{
    if (Index < 0 || Index >= int(Rows.size()))
        return;
    FCode = Rows[std::size_t(Index)].GOODS_CD;
    RetKey = 13;
    Close();
}

void TPSQBSLGOODS::ChangeTab(int Index)
{
    if (Index < 0 || Index > 13)
        return;
    AP_Tab = Index;
    if (TabShohin->TabIndex() != Index)
        TabShohin->SetTabIndex(Index);
    FCode.clear();
    LoadRows();
}

void TPSQBSLGOODS::SortByColumn(int Col)
{
    if (Col < 0 || Col >= ColumnFields().size())
        return;
    const QString field = ColumnFields()[Col];
    if (field == SortName)
        SortFlg = !SortFlg;
    else {
        SortName = field;
        SortFlg = true;
    }
    const int i = CurrentIndex();
    if (i >= 0 && i < int(Rows.size()))
        FCode = Rows[std::size_t(i)].GOODS_CD;
    LoadRows();
}

void TPSQBSLGOODS::OpenConditionSearch()
{
    TPSGoodsCond c = FCond;
    Word r = 0;
    if (psGoodsSearch()) {
        r = psGoodsSearch()(this, c);
    } else {
        std::unique_ptr<TPSQBAPGOODSHD> d(new TPSQBAPGOODSHD(this));
        r = d->Execute(c.Name, c.Kasira, c.Code, c.ECode, c.GrCd, c.SireCd, c.Type);
    }
    if (r != 13)
        return;
    FCond = c;
    SortFlg = true;
    SortName = !c.Name.isEmpty() ? QStringLiteral("GOODS_NM")
                                 : (!c.Kasira.isEmpty() ? QStringLiteral("GOODS_INI") : QStringLiteral("GOODS_CD"));
    ChangeTab(QBSLList::kTabSearch);
}

void TPSQBSLGOODS::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_091::FormKeyDown(Sender, Key, Shift);
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END) {
        SendKey(dbgShohin, Key, Shift);
        edtNo->SetText(QString::number(CurrentIndex() + 1));
        Key = 0;
    }
}

void TPSQBSLGOODS::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_091::FormClose(Sender, Action);
    SaveGridLayout(SectionName, dbgShohin, FOrder);
    WriteSystemIni(SectionName, QStringLiteral("SortName"), SortName);
    WriteSystemIni(SectionName, QStringLiteral("SortFlg"), SortFlg ? QStringLiteral("0") : QStringLiteral("1"));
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
