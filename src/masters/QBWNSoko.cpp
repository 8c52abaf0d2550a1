/*
 * Shows a modal list of warehouses in tabs and hands the chosen code back through Execute. Execute
 * settles the kinds to show and empties the search conditions, then BuildTabs fills the tab
 * control and TabKinds side by side, so that a tab's index finds its kind. The base list asks
 * BuildSelect, Columns and BeforeLoad for what suits the current tab, and these all go by
 * CurrentTabKind. A change of tab, by the user or through SelectTab, ends in LoadRows.
 */
#include "masters/QBWNSoko.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBAPSokoHD.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "util/ssStrUtils.h"

#include <algorithm>

namespace {
constexpr int kSokoTabAll = 0;
constexpr int kSokoTabSearch = -1;

// Makes a "contains" pattern for LIKE in which the typed text stands for itself. The backslash has
// to be doubled first, or the ones put before % and _ would be doubled too. "A_5" becomes
// "%A\_5%", which fits the ESCAPE clause in BuildSelect.
QString SokoLike(const QString& Text)
{
    QString t = Text;
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    t.replace(QLatin1String("%"), QLatin1String("\\%"));
    t.replace(QLatin1String("_"), QLatin1String("\\_"));
    return QStringLiteral("%") + t + QStringLiteral("%");
}
} // namespace

TFMQBWNSoko::TFMQBWNSoko(TComponent* AOwner) : TFMQBWNCodeList(AOwner, QStringLiteral("TFMQBWNSoko"), QStringLiteral("dbgSoko"))
{
    SetName(QStringLiteral("FMQBWNSoko"));
    SetCaption(ListCaption());
    tabMain = new TssTabControl(this, this);
    tabMain->SetName(QStringLiteral("tabMain"));
    // Changes made by BuildTabs and SelectTab are passed over here, as SelectTab loads the rows
    // itself.
    tabMain->OnChange = [this](TObject*) {
        if (FChangingTab)
            return;
        // The list comes back positioned on the warehouse passed in.
        LoadRows();
    };
    btnF6->OnClick = [this](TObject*) { NextTab(); };
    btnF8->OnClick = [this](TObject*) { OpenSearch(); };
    FormResize(this);
    DoCreate();
}

TFMQBWNSoko::~TFMQBWNSoko()
{
    DoDestroy();
}

Word TFMQBWNSoko::Execute(TSokoTypes LK_SokoTypes, int& LK_Code)
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FUseAzuStock = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_AZU_STOCK")) == 1;
    // Without consignment stock the caller's kinds give way to the own warehouses.
    FSokoTypes = FUseAzuStock ? LK_SokoTypes : TSokoTypes{stJisha};
    // The conditions last for one Execute; pressing F8 again within it starts from the ones used
    // before.
    FSearch = TSokoSearch();
    FSearch.SokoTypes = FSokoTypes;
    // BuildTabs reads FUseAzuStock and FSokoTypes, so both must be set by now.
    BuildTabs();
    FCode = LK_Code;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

// A kind is the enum value plus one. For own and supplier warehouses TabKinds becomes 0, 1, 3, -1;
// for customers' alone it is 2, -1, since "全て" would only repeat a single kind.
void TFMQBWNSoko::BuildTabs()
{
    TabKinds.clear();
    QStringList captions;
    if (FUseAzuStock) {
        static const char16_t* names[] = {u"自社", u"得意先", u"仕入先"};
        QList<int> kinds;
        for (int k = 0; k < 3; ++k)
            if (FSokoTypes.Contains(TSokoType(k)))
                kinds << k + 1;
        if (kinds.size() > 1) {
            TabKinds << kSokoTabAll;
            captions << QStringLiteral("全て");
        }
        for (int k : kinds) {
            TabKinds << k;
            captions << QString::fromUtf16(names[k - 1]);
        }
    } else {
        TabKinds << kSokoTabAll;
        captions << QStringLiteral("全て");
    }
    TabKinds << kSokoTabSearch;
    captions << QStringLiteral("検索");
    // Guards against loading from a half-filled tab control while the tabs are replaced.
    FChangingTab = true;
    tabMain->ClearTabs();
    for (const QString& c : captions)
        tabMain->AddTab(c);
    tabMain->SetTabIndex(0);
    FChangingTab = false;
    FormResize(this);
}

int TFMQBWNSoko::CurrentTabKind() const
{
    const int i = tabMain->TabIndex();
    // Falls back to "全て" when no tab is current, as before the first BuildTabs, when TabKinds is
    // still empty.
    return i >= 0 && i < TabKinds.size() ? TabKinds.at(i) : kSokoTabAll;
}

void TFMQBWNSoko::NextTab()
{
    const int n = tabMain->TabCount();
    if (n <= 0)
        return;
    SelectTab((tabMain->TabIndex() + 1) % n);
}

void TFMQBWNSoko::SelectTab(int Index)
{
    if (Index < 0 || Index >= tabMain->TabCount())
        return;
    // The flag keeps OnChange quiet so that the rows are read once, below. They are read even if
    // Index is already current, which OpenSearch needs when new conditions are given on the search
    // tab.
    FChangingTab = true;
    tabMain->SetTabIndex(Index);
    FChangingTab = false;
    LoadRows();
}

void TFMQBWNSoko::OpenSearch()
{
    Word r = 0;
    {
        // The inner block destroys the dialog before the list is read again.
        TFMQBAPSokoHD dlg(this);
        r = dlg.Execute(FSearch, FSokoTypes);
    }
    if (r != 13)
        return;
    // BuildTabs puts "検索" last, whatever the kinds.
    SelectTab(tabMain->TabCount() - 1);
}

QList<TFMQBWNCodeList::TColumn> TFMQBWNSoko::Columns() const
{
    QString partner = QStringLiteral("取引先");
    if (CurrentTabKind() == 2)
        partner = QStringLiteral("得意先");
    else if (CurrentTabKind() == 3)
        partner = QStringLiteral("仕入先");
    return {{QStringLiteral("SOKO_CD"), QStringLiteral("ｺｰﾄﾞ"), 60, false},
            {QStringLiteral("SOKO_NM"), QStringLiteral("倉庫名"), 220, false},
            {QStringLiteral("CSTM_CD"), partner, 80, false}};
}

QString TFMQBWNSoko::CellText(const TColumn& Column, TFDQuery& Query) const
{
    if (Column.Field == QLatin1String("CSTM_CD")) {
        // Code 0 is shown blank, others with six digits: 123 gives "000123".
        const int c = Query.FieldByName(Column.Field)->AsInteger;
        return c == 0 ? QString() : QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0'));
    }
    return TFMQBWNCodeList::CellText(Column, Query);
}

QString TFMQBWNSoko::BuildSelect(QVariantList& Params) const
{
    // The collecting warehouse 999999 is never offered.
    QString sql = QStringLiteral("SELECT S.SOKO_CD, S.SOKO_NM, S.CSTM_CD FROM QB_SOKOMSTR S WHERE S.SOKO_CD < 999999 AND ");
    // The text so far ends in AND, so each branch below has to begin with a condition.
    const int kind = CurrentTabKind();
    // Builds the IN condition for a set of kinds. Own and supplier kinds with WithZero give the
    // values 0, 1, 3. An empty IN list would not be valid SQL, hence -1 when nothing was added.
    auto kindsIn = [&Params](const TSokoTypes& Types, bool WithZero) {
        QStringList in;
        if (WithZero)
            in << Bind(Params, 0);
        for (int k = 0; k < 3; ++k)
            if (Types.Contains(TSokoType(k)))
                in << Bind(Params, k + 1);
        if (in.isEmpty())
            in << Bind(Params, -1);
        return QStringLiteral("S.KND_SOKO IN (%1)").arg(in.join(QStringLiteral(", ")));
    };
    if (kind > 0) {
        // A kind's own tab leaves out rows with kind 0; those appear under "全て" with consignment
        // stock and in the search.
        sql += QStringLiteral("S.KND_SOKO = %1").arg(Bind(Params, kind));
    } else if (kind == kSokoTabAll) {
        // Without consignment stock "全て" is the own warehouses alone.
        sql += FUseAzuStock ? kindsIn(FSokoTypes, true) : QStringLiteral("S.KND_SOKO = %1").arg(Bind(Params, 1));
    } else {
        const TSokoSearch& s = FSearch;
        sql += kindsIn(s.SokoTypes, true);
        // Both ends of the code range are included, and 0 leaves an end open.
        if (s.SokoCD_ST > 0)
            sql += QStringLiteral(" AND S.SOKO_CD >= %1").arg(Bind(Params, s.SokoCD_ST));
        if (s.SokoCD_ED > 0)
            sql += QStringLiteral(" AND S.SOKO_CD <= %1").arg(Bind(Params, s.SokoCD_ED));
        const char16_t* b = s.SokoNm;
        // The name may fill all 25 places without a terminator, so the scan for its end is
        // bounded.
        const char16_t* e = std::find(b, b + 25, u'\0');
        const QString nm = QString::fromUtf16(b, e - b).left(24);
        if (!nm.isEmpty())
            sql += QStringLiteral(" AND S.SOKO_NM LIKE %1 ESCAPE '\\'").arg(Bind(Params, SokoLike(nm)));
        // The customer narrows only the customers' warehouses (kind 2). With customer 123, own and
        // supplier warehouses stay in the result; the supplier condition treats kind 3 likewise.
        if (s.TokuCD > 0)
            sql += QStringLiteral(" AND (S.KND_SOKO <> 2 OR S.CSTM_CD = %1)").arg(Bind(Params, s.TokuCD));
        if (s.SireCD > 0)
            sql += QStringLiteral(" AND (S.KND_SOKO <> 3 OR S.CSTM_CD = %1)").arg(Bind(Params, s.SireCD));
    }
    return sql;
}

void TFMQBWNSoko::BeforeLoad()
{
    // The partner column only with consignment stock and not on "自社".
    const bool show = FUseAzuStock && CurrentTabKind() != 1;
    // The partner column is the third of Columns(), and ColumnOrder gives its place in the grid,
    // or 2 if it holds none.
    const int col = ColumnOrder.value(2, 2);
    if (dbgList->ColCount() > col) {
        // The width it has while shown (as remembered, or as the user left
        // it on another tab) is the one it comes back with.
        if (dbgList->ColWidths(col) > 0)
            FPartnerWidth = dbgList->ColWidths(col);
        dbgList->SetColWidths(col, show ? FPartnerWidth : 0);
    }
}

void TFMQBWNSoko::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Closed where the partner column is hidden, its width when shown is
    // the one remembered, not the 0 that hides it.
    const int col = ColumnOrder.value(2, 2);
    if (dbgList->ColCount() > col && dbgList->ColWidths(col) == 0)
        dbgList->SetColWidths(col, FPartnerWidth);
    TFMQBWNCodeList::FormClose(Sender, Action);
}

bool TFMQBWNSoko::MemberKey(Word Key)
{
    if (Key == VK_F6) {
        NextTab();
        return true;
    }
    return false;
}

void TFMQBWNSoko::SetKeys()
{
    SetKey(1, QString(), false);
    SetKey(2, QStringLiteral("前頁"), true);
    SetKey(3, QStringLiteral("次頁"), true);
    SetKey(4, QStringLiteral("選択終了"), true);
    SetKey(5, QString(), false);
    SetKey(6, QStringLiteral("タブ切替"), true);
    SetKey(7, QStringLiteral("選択中止"), true);
    SetKey(8, QStringLiteral("条件検索"), true);
}

int TFMQBWNSoko::GridTop() const
{
    // The tabs end at 6 + 26 = 32, so the grid starts four pixels below them.
    return 36;
}

void TFMQBWNSoko::FormResize(TObject* Sender)
{
    TFMQBWNCodeList::FormResize(Sender);
    // tabMain is null until the constructor makes it; a resize before that only concerns the base
    // class.
    if (tabMain)
        tabMain->SetBounds(42, 6, std::max(100, width() - 48), 26);
    // At most five tabs exist ("全て", three kinds, "検索"), so a sixth of the width lets them fit in
    // one row. A form 648 wide gives tabs of 100.
    if (tabMain)
        tabMain->SetTabWidth(std::max(40, (width() - 48) / 6));
}
