/*
 * Shows one month's report lines in either of two grids and turns the chosen line into the
 * condition of a slip inquiry. Execute stores mode and conditions and shows the screen, FormShow
 * settles the settings section, the grids and the month list, and the first FormActivate gets the
 * conditions, remembered or asked, and lists the month. Closing saves layouts and conditions, and
 * Return then works from RetKey, the list and the grid cursor. An FMode below 200 means sales,
 * otherwise purchases, and FMode % 100 tells which keys a line has. FFindRec carries the
 * conditions between caller, dialog, settings and printout.
 */
#include "reports/QBCFGeppo.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPGeppo1.h"
#include "reports/QBAPGeppo2.h"
#include "reports/QBCFSuii.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRGeppo.h"
#include "reports/QBPRGeppo2.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <memory>

using namespace QBGeppo;

namespace {

// Holds the one replacement dialog shared by all instances. Being a local static, it is built at
// first use and so does not depend on the initialisation order of other units.
TFMCFGeppo::TCondFunc& GeppoCondFunc()
{
    static TFMCFGeppo::TCondFunc f;
    return f;
}

} // namespace

// Passing an empty function brings the real dialogs back, because AskConditions tests the function
// before it calls it.
void TFMCFGeppo::SetConditionFunc(TCondFunc Func)
{
    GeppoCondFunc() = std::move(Func);
}

TFMCFGeppo::TFMCFGeppo(TComponent* AOwner) : TFMCFMonthInquiry(AOwner, QStringLiteral("TFMCFGeppo"), 660)
{
    ssPanel1 = FHeader.Header;
    ssPanel1->SetName(QStringLiteral("ssPanel1"));
    ssPanel1->SetBounds(0, 64, 1016, 70);
    pnlTitle = FHeader.Title;
    pnlTitle->SetBounds(4, 4, 590, 26);
    pnlCode = FHeader.Code;
    pnlCode->SetBounds(4, 38, 60, 26);
    pnlName = FHeader.Tanto;
    pnlName->SetName(QStringLiteral("pnlName"));
    pnlName->SetBounds(71, 38, 327, 26);
    // The legend at the right edge of the header.
    int y = 6;
    for (const char* t : {"上段：当月", "下段：当期", "（単位：円）"}) {
        auto* l = new TLabel(this, ssPanel1);
        l->SetCaption(QString::fromUtf8(t));
        l->SetBounds(880, y, 130, 16);
        y += 20;
    }
    auto grid = [this](const QString& Name, QList<int>* Cols) {
        TssStringGrid* g = MakeListGrid(Name, 2, 1, Cols);
        g->SetBounds(4, 138, 1008, 456);
        WireChooseKeys(g, [this, g] { ChooseRow(g->Row()); });
        // The handler is wired to both grids, hence the test that the clicked one is showing.
        // Clicks on the header row and on columns 0 and 1 choose nothing.
        WireDblClickCell(g, [this, g](int Col, int Row) {
            if (g == VisibleGrid() && Col > 1 && Row >= 1)
                ChooseRow(Row);
        });
        return g;
    };
    sgrGepo = grid(QStringLiteral("sgrGepo"), &Fcols);
    sgrKanni = grid(QStringLiteral("sgrKanni"), &FKanniCols);
    sgrKanni->hide();
    TCFGeppoList::GuideMessage = [this](int MsgID) { DspGuideMessage(MsgID); };
    DMGepo = new TDMGepo(this);
    SetGridGeometry();
    FFromSuii = false;
    DoCreate();
}

TFMCFGeppo::~TFMCFGeppo()
{
    DoDestroy();
}

bool TFMCFGeppo::IsTwoKeyMode() const
{
    return QBGeppo::IsTwoKeyMode(FMode);
}

bool TFMCFGeppo::FromMonthlyMenu() const
{
    return MenuString() == QLatin1String("E3_1") || MenuString() == QLatin1String("E4_1");
}

// ToggleNameCell moves to the next view and yields the caption number for F5; 0 means there is
// nothing to relabel, and the key stays as it is.
void TFMCFGeppo::NameKey()
{
    const int next = ToggleNameCell();
    if (next == 0)
        return;
    BeginFunctionButtonUpdate();
    SetFunctionButton(5, next);
    EndFunctionButtonUpdate();
}

// Depends on the mode alone, not on the menu the screen was opened from, so a strategy screen gets
// the same output permission as the monthly menu.
QString TFMCFGeppo::OutputMenu() const
{
    return FMode < 200 ? QStringLiteral("E3_1") : QStringLiteral("E4_1");
}

// Only "1" selects the summary grid. An empty FKanni, as before the first choice, counts as the
// detail grid.
TssStringGrid* TFMCFGeppo::VisibleGrid() const
{
    return FKanni == QLatin1String("1") ? sgrKanni : sgrGepo;
}

void TFMCFGeppo::Execute(int LK_Mode, const TAPGeppoRec& LK_APGeppo, bool LK_FromDenpyo, QPoint LK_Point)
{
    // Stays the result unless a chosen row or a cancelled condition dialog sets another key.
    RetKey = 121;
    FMode = LK_Mode;
    // After SetSectionName the conditions of SetAPRec are already in FFindRec and must survive, so
    // both have to be called before Execute. Without SetSectionName the caller's record replaces
    // them here.
    if (!FFromSuii)
        FFindRec = LK_APGeppo;
    TCFGeppoList::FFromDenpyo = LK_FromDenpyo;
    FPoint = LK_Point;
    QString title;
    MakeGeppoTitle(FMode, title);
    SetCaption(title);
    FCaption = Caption();
    pnlTitle->SetCaption(QStringLiteral(" ") + FCaption);
    sgrKanni->SetColCount(KanniColCount(GridKind(FMode)));
    SetGridGeometry();
    Show();
}

// For a key other than 13, or with an empty list, the outputs stay untouched. The early return
// also guarantees at least one line for the row clamp further down.
Word TFMCFGeppo::Return(TLK_APIPDT& LK_APIPDT, TAPGeppoRec& LK_APGeppo, QPoint& LK_Point)
{
    if (RetKey != 13 || FList.isEmpty())
        return RetKey;
    const bool sales = FMode < 200;
    StrToFixed(LK_APIPDT.Menu, 2, sales ? QStringLiteral("UR") : QStringLiteral("SI"));
    LK_APIPDT.Is_Kakeuri = sales;
    LK_APIPDT.Is_Genuri = sales;
    LK_APIPDT.Is_Kakesi = !sales;
    LK_APIPDT.Is_Gensi = !sales;
    LK_APIPDT.Is_Need_Cstm = true;
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        LK_APIPDT.Proc_YM = DM_MOSINFO->AsInteger(SelNengetuIdx, QStringLiteral("PROC_YM"));
        LK_APIPDT.St_Trd_YMD = DM_MOSINFO->AsInteger(SelNengetuIdx, QStringLiteral("ST_YMD"));
        LK_APIPDT.Ed_Trd_YMD = DM_MOSINFO->AsInteger(SelNengetuIdx, QStringLiteral("ED_YMD"));
    }
    TssStringGrid* g = VisibleGrid();
    // Grid row 0 is the header, so row 1 is FList[0]. The clamp keeps a cursor outside the lines
    // within the list.
    const int row = std::clamp(g->Row(), 1, static_cast<int>(FList.size()));
    const TCFGeppoRec& line = FList.at(row - 1);
    const QString kind = FixedToStr(FFindRec.LK_KindCode).trimmed();
    // Mode 105 gives sub 5: the line supplies the goods code and the kind code the customer. Mode
    // 219 also has the customer as outer key, but its line supplies the goods group, and it is a
    // purchase mode.
    const int sub = FMode % 100;
    auto goods = [&LK_APIPDT](const QString& Code) { StrToFixed(LK_APIPDT.Goods_CD, 16, Code.left(16)); };
    // The line's key, and in two-key modes the outer key of the conditions.
    if (sub >= 1 && sub <= 3)
        LK_APIPDT.Cstm_CD = line.code;
    else if (sub >= 4 && sub <= 8)
        goods(FixedToStr(line.goods_cd));
    else if (sub >= 9 && sub <= 11)
        LK_APIPDT.Tanto_CD = line.code;
    else if (sub >= 12 && sub <= 14)
        LK_APIPDT.Clss_CD = line.code;
    else if (sub >= 15 && sub <= 17)
        LK_APIPDT.Cstm_Cat = line.code;
    else if (sub >= 18 && sub <= 22)
        LK_APIPDT.Goods_Gr = line.code;
    // Only two-key modes have a case here; the others take their single key from the line. A kind
    // code that is no number becomes 0 through toInt.
    switch (sub) {
    case 2: case 10: case 13: case 16:
        goods(kind);
        break;
    case 3: case 11: case 14: case 17:
        LK_APIPDT.Goods_Gr = kind.toInt();
        break;
    case 5: case 19:
        LK_APIPDT.Cstm_CD = kind.toInt();
        break;
    case 6: case 20:
        LK_APIPDT.Tanto_CD = kind.toInt();
        break;
    case 7: case 21:
        LK_APIPDT.Clss_CD = kind.toInt();
        break;
    case 8: case 22:
        LK_APIPDT.Cstm_Cat = kind.toInt();
        break;
    default:
        break;
    }
    StrToFixed(LK_APIPDT.Order, 12, QStringLiteral("TRD_YMD"));
    // Hands the shown month back with the conditions, so that reopening with this record can
    // select the same month again.
    FFindRec.LK_YYYYMM = LK_APIPDT.Proc_YM;
    LK_APGeppo = FFindRec;
    FPoint = QPoint(g->Col(), g->Row());
    LK_Point = FPoint;
    return 13;
}

// Gives each trend report its own section, apart from those of the monthly menus, and sets the
// flag that makes Execute keep FFindRec and FormShow keep this section.
void TFMCFGeppo::SetSectionName(TFMQBCFSuii* LK_CFSuii)
{
    SectionName = QStringLiteral("TFMCFGeppo/%1/%2")
                      .arg(LK_CFSuii->ModeEx())
                      .arg(LK_CFSuii->IsUriage() ? QStringLiteral("URISUII") : QStringLiteral("ARARISUII"));
    FFromSuii = true;
}

void TFMCFGeppo::SetAPRec(TFMQBCFSuii* LK_CFSuii)
{
    FFindRec.LK_YYYYMM = LK_CFSuii->SelectYM();
    StrToFixed(FFindRec.LK_KindCode, 16, LK_CFSuii->KindCode().left(16));
    StrToFixed(FFindRec.LK_KindName, 40, LK_CFSuii->KindName().left(40));
    const int seq = LK_CFSuii->GoodsSeq();
    // A sequence of 0 leaves the value already in the record.
    if (seq != 0)
        FFindRec.LK_GoodsSeq = seq;
}

// Pads by the kind of key: with code "12", mode 101 gives "000012" and mode 112 gives "012". Goods
// codes are returned unchanged, since they need not be numeric. Text that is no number gives an
// empty string in the padded modes.
QString TFMCFGeppo::FormatKeyCode(const QString& Code) const
{
    switch (FMode % 100) {
    case 2: case 4: case 10: case 13: case 16:
        return Code;
    case 1: case 5: case 6: case 9: case 19: case 20: {
        bool ok = false;
        const int v = Code.trimmed().toInt(&ok);
        return ok ? QString::asprintf("%6.6d", v) : QString();
    }
    default: {
        bool ok = false;
        const int v = Code.trimmed().toInt(&ok);
        return ok ? QString::asprintf("%3.3d", v) : QString();
    }
    }
}

// Missing or non-numeric entries fall back to the default given here. The enum values are clamped
// before the cast, so an edited setting cannot produce a value outside the expected range.
void TFMCFGeppo::ReadCondition()
{
    auto num = [this](const char* Key, int Default) {
        bool ok = false;
        const int v = ReadCompanyIni(SectionName, QLatin1String(Key)).trimmed().toInt(&ok);
        return ok ? v : Default;
    };
    FFindRec.LK_SortMode = static_cast<TGeppoSortMode>(std::clamp(num("SortMode", 2), 0, 5));
    FFindRec.LK_AscendSort = num("AscendSort", 0) != 0;
    FFindRec.LK_RankingStart = std::max(0, num("RankingStart", 0));
    FFindRec.LK_RankingEnd = std::max(0, num("RankingEnd", 0));
    FFindRec.LK_TogetuZeroDataVisible = num("TogetuZeroDataVisible", 0) != 0;
    FFindRec.LK_TokiZeroDataVisible = num("TokiZeroDataVisible", 0) != 0;
    FFindRec.LK_DecimalFormat = static_cast<TDecimalFormat>(std::clamp(num("DecimalFormat", 1), 0, 4));
    FFindRec.LK_PrtSummary = num("PrtSummary", 0) != 0;
    FFindRec.LK_KouseihiALL = num("KouseihiAll", 0) != 0;
    // Outside the monthly menus the codes, the kind and the goods sequence come from the caller;
    // reading remembered ones would replace the subject the user came from.
    if (!FromMonthlyMenu())
        return;
    auto text = [this](const char* Key, int Max) {
        return ReadCompanyIni(SectionName, QLatin1String(Key)).left(Max);
    };
    StrToFixed(FFindRec.LK_CodeStart, 16, text("CodeStart", 16));
    StrToFixed(FFindRec.LK_CodeEnd, 16, text("CodeEnd", 16));
    StrToFixed(FFindRec.LK_KindCode, 16, text("lk_kindcode", 16));
    StrToFixed(FFindRec.LK_KindName, 40, text("lk_KindName", 40));
    FFindRec.LK_GoodsSeq = num("lk_goods_seq", 0);
    // A hand-edited code that is no number reads as no code.
    if (!IsTwoKeyMode()) {
        for (auto* f : {&FFindRec.LK_CodeStart, &FFindRec.LK_CodeEnd}) {
            const QString c = FixedToStr(*f);
            if (!c.isEmpty())
                StrToFixed(*f, 16, FormatKeyCode(c));
        }
    } else {
        const QString c = FixedToStr(FFindRec.LK_KindCode);
        if (!c.isEmpty())
            StrToFixed(FFindRec.LK_KindCode, 16, FormatKeyCode(c));
    }
}

// The key names must match those in ReadCondition, and Kanni the one in FormShow. SectionName is
// empty until FormShow or SetSectionName has set it, and then there is nowhere to write.
void TFMCFGeppo::WriteCondition()
{
    if (SectionName.isEmpty())
        return;
    auto put = [this](const char* Key, const QString& V) { WriteCompanyIni(SectionName, QLatin1String(Key), V); };
    auto num = [&put](const char* Key, int V) { put(Key, QString::number(V)); };
    num("SortMode", static_cast<int>(FFindRec.LK_SortMode));
    num("AscendSort", FFindRec.LK_AscendSort ? 1 : 0);
    num("RankingStart", FFindRec.LK_RankingStart);
    num("RankingEnd", FFindRec.LK_RankingEnd);
    num("TogetuZeroDataVisible", FFindRec.LK_TogetuZeroDataVisible ? 1 : 0);
    num("TokiZeroDataVisible", FFindRec.LK_TokiZeroDataVisible ? 1 : 0);
    num("DecimalFormat", static_cast<int>(FFindRec.LK_DecimalFormat));
    num("PrtSummary", FFindRec.LK_PrtSummary ? 1 : 0);
    num("KouseihiAll", FFindRec.LK_KouseihiALL ? 1 : 0);
    put("CodeStart", FixedToStr(FFindRec.LK_CodeStart));
    put("CodeEnd", FixedToStr(FFindRec.LK_CodeEnd));
    put("lk_kindcode", FixedToStr(FFindRec.LK_KindCode));
    put("lk_KindName", FixedToStr(FFindRec.LK_KindName));
    num("lk_goods_seq", FFindRec.LK_GoodsSeq);
    put("Kanni", FKanni);
}

// Depends on FToggleNameAndCode and FKanni, so it has to run again when either has been settled
// anew. Families other than goods and customer pass 0 for F5.
void TFMCFGeppo::SetKeys()
{
    const TGeppoFamily fam = KeyFamily(FMode);
    int f5 = 0;
    if (fam == gfGoods || fam == gfCustomer) {
        // F5 names the view it shows next.
        switch (FToggleNameAndCode) {
        case nmCode:
            f5 = fam == gfGoods ? 3619 : 3618;
            break;
        case nmName:
            f5 = fam == gfGoods ? 5413 : 5412;
            break;
        case nmTantOrGR:
            f5 = 3620;
            break;
        }
    }
    SetMonthInquiryKeys(this, f5);
    SetReportToolBar(this, FKanni == QLatin1String("1") ? 3782 : 3783, OutputMenu());
}

void TFMCFGeppo::FormShow(TObject* Sender)
{
    if (IsTwoKeyMode())
        SetKeyPanelWidths(pnlCode, pnlName, GetReportKeyKind(FMode));
    TFMCFMonthInquiry::FormShow(Sender);
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    ssPanel1->SetColor(GetInputPanelColor());
    // The section depends on mode and origin, for example TFMCFGeppo/101 from the menu and
    // TFMCFGeppo/101/SENRYAKU from elsewhere, so that strategy conditions do not overwrite the
    // menu's. It must be known before Kanni is read from it.
    if (!FFromSuii)
        SectionName = QStringLiteral("TFMCFGeppo/") + QString::number(FMode) +
                      (FromMonthlyMenu() ? QString() : QStringLiteral("/SENRYAKU"));
    FKanni = ReadCompanyIni(SectionName, QStringLiteral("Kanni")).trimmed();
    SetDrillPanelVisible(true);
    DspGuideMessage(1060);
    InitScreen();
}

// Prepares everything that does not need the conditions; the lines themselves are listed later by
// FormActivate.
void TFMCFGeppo::InitScreen()
{
    FIsUseTanto = IsUseTanto();
    FIsUseClss = IsUseClss();
    FIsUseCat = IsUseCategory();
    FIsUseGr = IsUseGoodsGr();
    FSectionName = QStringLiteral("TFMCFGeppo/sgrGepo/") + QString::number(FMode);
    FKanniSectionName = QStringLiteral("TFMCFGeppo/sgrKanni/") + QString::number(FMode);
    pnlCode->setVisible(IsTwoKeyMode());
    pnlName->setVisible(IsTwoKeyMode());
    const int kind = GridKind(FMode);
    const int n = GepoColCount(kind);
    const int k = KanniColCount(kind);
    sgrGepo->SetColCount(n);
    sgrKanni->SetColCount(k);
    FIsTokuisaki = FMode <= 200 ? 1 : 0;
    // The column lists start in natural order, 0 to count - 1, before the saved layout is applied
    // to them. Clearing first keeps a second showing from appending the columns twice.
    Fcols.clear();
    FKanniCols.clear();
    for (int c = 0; c < n; ++c)
        Fcols << c;
    for (int c = 0; c < k; ++c)
        FKanniCols << c;
    SetGridGeometry();
    LoadGridLayout(FSectionName, sgrGepo, Fcols, n);
    LoadGridLayout(FKanniSectionName, sgrKanni, FKanniCols, k);
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        const QStringList items = ProcMonthItems(FViewStartIdx, DM_MOSINFO->Tougetu());
        cbxKikan->SetItems(items);
        int e = 0;
        // From the slips or the trend inquiry the month of the conditions is selected, otherwise
        // the month that contains the work date.
        if (TCFGeppoList::FFromDenpyo || FFromSuii) {
            e = DM_MOSINFO->YMToProcIdx(FFindRec.LK_YYYYMM);
        } else {
            if (DM_CTRLINFO)
                DM_CTRLINFO->Refresh();
            e = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        }
        const int count = static_cast<int>(items.size());
        // Counts back from the last item, which stands for Tougetu. With 24 items, Tougetu 83 and
        // e 81 the result is 23 - 2 = 21. An index of 0 means the month was not found and selects
        // the last item.
        int item = e != 0 ? count - 1 - (DM_MOSINFO->Tougetu() - e) : count - 1;
        // A month outside the list selects the last month.
        if (item < 0 || item >= count)
            item = count - 1;
        cbxKikan->SetItemIndex(item);
    }
    SetKeys();
    SetGridTitle(kind, n, sgrGepo);
    SetGridTitle(kind, k, sgrKanni);
    // Runs before FormActivate, so the remembered conditions or the dialog start from these
    // defaults. Returning from the slips skips it and keeps the conditions handed back.
    if (!TCFGeppoList::FFromDenpyo && FromMonthlyMenu())
        InitAPGeppoRecSort(FFindRec, FMode);
}

// Turns the list position into a processing index: start 60 and item 21 give 81. No selection,
// index -1, counts as the first item.
int TFMCFGeppo::SelectedProcIdx() const
{
    return FViewStartIdx + std::max(0, cbxKikan->ItemIndex());
}

void TFMCFGeppo::FormActivate(TObject* Sender)
{
    TFMCFMonthInquiry::FormActivate(Sender);
    if (!FFirst)
        return;
    // Cleared before the condition dialog can open, because activation returning from that dialog
    // must not start the first listing again.
    FFirst = false;
    if (!TCFGeppoList::FFromDenpyo) {
        // A stored Kanni shows that the conditions were confirmed once, so they are read without
        // asking. Only a first opening from the monthly menu asks.
        if (!FKanni.isEmpty() || !FromMonthlyMenu()) {
            ReadCondition();
        } else if (!AskConditions(false)) {
            // Cancelling leaves FKanni empty, and closing stores it that way, so the next opening
            // from the menu asks again.
            RetKey = 115;
            Close();
            return;
        }
        if (FKanni.isEmpty())
            FKanni = QStringLiteral("0");
    }
    IsDspGepo = DM_CTRLINFO && DM_CTRLINFO->AsInteger(FMode < 200 ? QStringLiteral("IS_DSP_TOKU_GEPO")
                                                                    : QStringLiteral("IS_DSP_SIRE_GEPO")) == 1;
    MakeMonthList(SelectedProcIdx());
    DispList();
    sgrGepo->setVisible(FKanni != QLatin1String("1"));
    sgrKanni->setVisible(FKanni == QLatin1String("1"));
    SetKeys();
    VisibleGrid()->SetFocus();
}

bool TFMCFGeppo::AskConditions(bool Rebuild)
{
    // The dialog edits a copy, so cancelling leaves FFindRec as it was.
    TAPGeppoRec r = FFindRec;
    bool ok = false;
    if (GeppoCondFunc()) {
        ok = GeppoCondFunc()(this, r);
    } else if (IsTwoKeyMode()) {
        std::unique_ptr<TFMQBAPGeppo2> d(new TFMQBAPGeppo2(this));
        d->SetMenuString(MenuString());
        ok = d->Execute(FMode, r, false);
    } else {
        std::unique_ptr<TFMQBAPGeppo1> d(new TFMQBAPGeppo1(this));
        d->SetMenuString(MenuString());
        ok = d->Execute(FMode, r);
    }
    if (!ok)
        return false;
    FFindRec = r;
    if (Rebuild) {
        MakeMonthList(SelectedProcIdx());
        DispList();
    }
    return true;
}

void TFMCFGeppo::cbxKikanClick()
{
    // The old lines go first, so figures of the previous month do not stand under the new one
    // while it is being read.
    ClearGrids();
    MakeMonthList(SelectedProcIdx());
    DispList();
    if (isVisible())
        VisibleGrid()->SetFocus();
}

void TFMCFGeppo::mnuitmRefreshClick(TObject* Sender)
{
    TFMCFMonthInquiry::mnuitmRefreshClick(Sender);
    MakeMonthList(SelectedProcIdx());
    DispList();
}

// With ten detail lines, an others line and a total, the list has 12 entries: rows 1 to 10 close
// the screen with key 13, row 11 calls OtherNote, and row 12 does nothing.
void TFMCFGeppo::ChooseRow(int Row)
{
    if (Row < 1 || Row > FList.size())
        return;
    if (Row <= MeisaiEnd) {
        RetKey = 13;
        Close();
        return;
    }
    // The line above the total: the others line of the partners.
    if (IsSonota && Row == FList.size() - 1 && OtherNote)
        OtherNote(FMode < 200, IsCntZero, IsDspGepo);
}

void TFMCFGeppo::SwitchGrid()
{
    // The flip is passed as a function because VisibleGrid answers differently as soon as it has
    // run; SwitchTable decides when that happens.
    SwitchTable([this] { FKanni = FKanni == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"); });
}

void TFMCFGeppo::PrintOut(bool Preview)
{
    if (!CanOutputMenu(OutputMenu()))
        return;
    // The printout takes its month from the record, which may still hold the one of the opening,
    // so the month selected in the list is copied in first.
    if (DM_MOSINFO)
        FFindRec.LK_YYYYMM = DM_MOSINFO->AsInteger(SelectedProcIdx(), QStringLiteral("PROC_YM"));
    PrintWithPreview(Preview, [this] {
        if (IsTwoKeyMode()) {
            std::unique_ptr<TFMQBPRGeppo2> p(TFMQBPR_001::Create<TFMQBPRGeppo2>(this));
            p->SetMenuString(MenuString());
            p->Execute(crIndividual, FMode, FFindRec);
        } else {
            std::unique_ptr<TFMQBPRGeppo> p(TFMQBPR_001::Create<TFMQBPRGeppo>(this));
            p->SetMenuString(MenuString());
            p->Execute(crIndividual, FMode, FFindRec);
        }
    });
}

// Runs on every close, also after a cancelled dialog, and saves both grids whichever one was
// showing. The conditions are written here only, so a change made on screen is not remembered
// before the screen closes.
void TFMCFGeppo::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(FSectionName, sgrGepo, Fcols);
    SaveGridLayout(FKanniSectionName, sgrKanni, FKanniCols);
    WriteCondition();
    TFMCFMonthInquiry::FormClose(Sender, Action);
}
