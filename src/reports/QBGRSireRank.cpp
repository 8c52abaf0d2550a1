/*
 * Ranks suppliers by purchases on top of the shared list form TFMCFJuni. BuildSireList divides the
 * source rows into listed items, an others sum and a grand total; ReloadList keeps the result in
 * FList, from which the share methods work. Execute must supply the data module and conditions
 * before the list can fill, and Return hands back the chosen supplier.
 */
#include "reports/QBGRSireRank.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "reports/QBAPBunpu.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

#include <cstring>

namespace QBJuni {

// Each row that is not skipped is added to Amount and then to either Items or Others, so items
// plus others equal the total. Items keep the order of Rows; nothing is sorted here.
TJuniList BuildSireList(const std::vector<TJuniSource>& Rows, bool ExZero, bool IsDspGepo)
{
    TJuniList l;
    for (const TJuniSource& r : Rows) {
        const bool reserved = r.Key == 999999;
        // A row skipped here counts nowhere, not even its Arari in the totals. It still clears
        // IsCntZero unless its key is 999999.
        if (ExZero && ToThousandYen(r.Uri) == Currency()) {
            if (!reserved)
                l.IsCntZero = false;
            continue;
        }
        l.Amount[0] += r.Uri;
        l.Amount[1] += r.Arari;
        if (!reserved && (r.IsDsp == 1 || IsDspGepo)) {
            TJuniItem it;
            // Zeroes the whole record before the fixed-length texts are written, so no field
            // starts with leftover bytes.
            std::memset(static_cast<void*>(&it), 0, sizeof it);
            StrToFixed(it.Code, 16, r.Code);
            // Padding to six digits makes text order equal number order: "000042" sorts before
            // "000100", whereas "42" would sort after "100".
            StrToFixed(it.SortKey, 16, QStringLiteral("%1").arg(r.Key, 6, 10, QLatin1Char('0')));
            StrToFixed(it.Name, 32, r.Name);
            StrToFixed(it.ShortName, 20, r.ShortName);
            it.Uri = r.Uri;
            it.Arari = r.Arari;
            l.Items.push_back(it);
            continue;
        }
        l.Others[0] += r.Uri;
        l.Others[1] += r.Arari;
        if (!reserved)
            l.IsCntZero = false;
    }
    return l;
}

} // namespace QBJuni

TFMGRSireRank::TFMGRSireRank(TComponent* AOwner) : TFMCFJuni(AOwner)
{
    SetName(QStringLiteral("FMGRSireRank"));
    setProperty("QBClassName", QStringLiteral("TFMGRSireRank"));
    FTitle = QStringLiteral("仕入先");
    FEnableSeni = false;
    btnF1->OnClick = [this](TObject*) {
        // Only the names change: the row and the scroll position stay.
        ChgFlg = !ChgFlg;
        ShowNameColumn(ChgFlg, QStringLiteral("仕入先名"), 5004);
    };
    btnF6->OnClick = [](TObject*) {};
    sgrGoukei->OnDblClick = [this](TObject*) {
        // The note opens only from row 0 of the totals grid and only when an amount stands there;
        // the focus goes back to the ranking in either case.
        if (sgrGoukei->Row() == 0 && (!sgrGoukei->Cells(1, 0).isEmpty() || !sgrGoukei->Cells(2, 0).isEmpty()))
            GetDeletedCustomerNote(false, FList.IsCntZero, FIsDspGepo);
        sgrJuni->SetFocus();
    };
    DoCreate();
}

void TFMGRSireRank::Execute(TDMSireRank* LK_DMGR, bool LK_GraphRtn, int LK_Code, const TAPBunpuRec& LK_APBunpuRec)
{
    FDMGR = LK_DMGR;
    // Coming back from the graph keeps the conditions the caller passes in; otherwise the stored
    // ones are read.
    const TAPBunpuRec rec = LK_GraphRtn ? LK_APBunpuRec : QBBunpuConds::Read(200);
    FBaseYmd = QBBunpuConds::BaseYmd();
    TFMCFJuni::Execute(nullptr, LK_GraphRtn, QString::number(LK_Code), rec, 0);
}

// The output arguments are written only for key 13; with another key the caller's values stay as
// they were.
Word TFMGRSireRank::Return(int& LK_Code, TAPBunpuRec& LK_APBunpuRec)
{
    if (FRetKey == 13) {
        LK_Code = FItemCode.toInt();
        LK_APBunpuRec = FAPBunpuRec;
    }
    return FRetKey;
}

void TFMGRSireRank::Activate()
{
    // Every activation reads the ranking again, not only the first one.
    ResetActivation();
    TFMCFJuni::Activate();
}

void TFMGRSireRank::ReloadList()
{
    // Emptied first, so without a data module the list is empty rather than left from an earlier
    // read.
    FList = QBJuni::TJuniList();
    if (!FDMGR)
        return;
    // Refreshed before IS_DSP_SIRE_GEPO is read, so a changed setting counts on this reload.
    // Without DM_CTRLINFO hidden suppliers go to the others row.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FIsDspGepo = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_SIRE_GEPO")) == 1;
    SetPeriod();
    FDMGR->ExecuteSireRank(FBeginYM, FEndYM);
    FList = QBJuni::BuildSireList(FDMGR->Rows(), FExZero, FIsDspGepo);
}

void TFMGRSireRank::SetButtons()
{
    // The base sets its keys first; F1 and F6 are then replaced, F1 according to the name now
    // shown.
    TFMCFJuni::SetButtons();
    BeginFunctionButtonUpdate();
    SetFunctionButton(1, ChgFlg ? 5002 : 5004);
    SetFunctionButton(6, 0);
    EndFunctionButtonUpdate();
    SetCaption(QStringLiteral("仕入先仕入順位表"));
    DspGuideMessage(FmtLoadStr(1103, QStringLiteral("仕入先")));
}

void TFMGRSireRank::ShowSortMode()
{
    pnlSeq->SetCaption(QStringLiteral(" 仕入高順"));
}

void TFMGRSireRank::ShowList()
{
    TFMCFJuni::ShowList();
    // Runs after the base has filled the list, so the name column matches ChgFlg again.
    ShowNameColumn(ChgFlg, QStringLiteral("仕入先名"), 5004);
    SetCaption(QStringLiteral("仕入先仕入順位表"));
}

QString TFMGRSireRank::NameOf(const TJuniItem& Item) const
{
    return ChgFlg ? FixedToStr(Item.Name) : FixedToStr(Item.ShortName);
}

QString TFMGRSireRank::AmountCaption(int Which) const
{
    // Index 0 is Uri and 1 is Arari, as in Amount and Others; on this screen the second holds the
    // discounts.
    return Which == 0 ? QStringLiteral("期間仕入") : QStringLiteral("期間値引");
}

QString TFMGRSireRank::OthersRowCaption() const { return QStringLiteral("その他仕入先"); }

QString TFMGRSireRank::TotalRowCaption() const { return QStringLiteral("全 社 合 計"); }

QString TFMGRSireRank::ItemShare(const TJuniItem& Item) const
{
    // A row without purchases in thousand yen has no share.
    if (QBJuni::ThousandText(Item.Uri).isEmpty())
        return QString();
    // The base is the total including the others row, so the listed shares alone need not reach
    // 100.
    return QBJuni::ShareText(Item.Uri, FList.Amount[0]);
}

QString TFMGRSireRank::OthersShare() const
{
    // Tested in exact yen, unlike ItemShare, which goes by the thousand-yen text.
    if (FList.Others[0] == Currency())
        return QString();
    return QBJuni::ShareText(FList.Others[0], FList.Amount[0]);
}

QString TFMGRSireRank::TotalShare() const
{
    return FList.Amount[0] == Currency() ? QString() : QStringLiteral("100.0");
}

QString TFMGRSireRank::PeriodText() const
{
    // Each end is formatted with its own era name, so a period across a change of era reads
    // correctly.
    return FormatWareki(QStringLiteral("gggze\"年 \"zm\"月 ～ \""), YmToDate(FBeginYM))
           + FormatWareki(QStringLiteral("gggze\"年 \"zm\"月\""), YmToDate(FEndYM));
}
