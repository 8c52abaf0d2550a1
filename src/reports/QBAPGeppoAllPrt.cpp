/*
 * Runs the batch print dialog of the monthly reports for one side, sales (100) or purchases (200).
 * Each entry has a tick, a condition button and a preview button, and its tag in FTag ties it to a
 * condition record, a settings section and a report form. Execute resets the records and picks the
 * tags, FormShow restores the stored ticks, and each tick set loads its record through TickChanged
 * and LoadRecord. JokenClick edits a record and stores it, RunEntry hands it to the report, and
 * AfterRun stores the ticks and marks the month as printed.
 */
#include "reports/QBAPGeppoAllPrt.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPGeppo1.h"
#include "reports/QBAPGeppo2.h"
#include "reports/QBAPKakekin.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRGeppo.h"
#include "reports/QBPRGeppo1.h"
#include "reports/QBPRGeppo2.h"
#include "reports/QBPRGeppo4.h"
#include "reports/QBPRKakekin.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

// The function is kept in a local static, so it exists at the first call whoever makes it. While
// it is empty, AskGeppo opens the real dialogs.
TFMAPGeppoAllPrt::TCondFunc& GpAllCondFunc()
{
    static TFMAPGeppoAllPrt::TCondFunc f;
    return f;
}

TFMAPGeppoAllPrt::TKakekinCondFunc& GpAllKakekinFunc()
{
    static TFMAPGeppoAllPrt::TKakekinCondFunc f;
    return f;
}

// The entries: sales caption, the tag of the form (the new variant), the
// old variant's tag (0: none) and the group heading it stands under.
struct TGpEntry {
    const char16_t* Caption;
    int Tag;
    int OldTag;
    int Group;
};
// Entry 0 is a filler so that entries count from 1, the numbers used for control names and stored
// ticks. The mode of a report is the side plus the tag: entry 2 is 140 for sales and 240 for
// purchases, or 131 and 231 with the old variant. Rows of one group must stay together, because
// the constructor starts a heading whenever the group changes.
constexpr TGpEntry kGpEntries[TFMAPGeppoAllPrt::kEntries + 1] = {
    {u"", 0, 0, 0},
    {u"得意先別", 1, 0, 0},          {u"担当者・得意先別", 40, 31, 0}, {u"部門・得意先別", 41, 32, 0},
    {u"地域・得意先別", 42, 33, 0},  {u"商品・得意先別", 2, 0, 0},    {u"商品組・得意先別", 3, 0, 0},
    {u"商品別", 4, 0, 1},            {u"商品組・商品別", 43, 34, 1},  {u"得意先・商品別", 5, 0, 1},
    {u"担当者・商品別", 6, 0, 1},    {u"部門・商品別", 7, 0, 1},      {u"地域・商品別", 8, 0, 1},
    {u"担当者別", 9, 0, 2},          {u"部門・担当者別", 44, 35, 2},  {u"商品・担当者別", 10, 0, 2},
    {u"商品組・担当者別", 11, 0, 2}, {u"部門別", 12, 0, 3},           {u"商品・部門別", 13, 0, 3},
    {u"商品組・部門別", 14, 0, 3},   {u"地域別", 15, 0, 4},           {u"商品・地域別", 16, 0, 4},
    {u"商品組・地域別", 17, 0, 4},   {u"商品組別", 18, 0, 5},         {u"得意先・商品組別", 19, 0, 5},
    {u"担当者・商品組別", 20, 0, 5}, {u"部門・商品組別", 21, 0, 5},   {u"地域・商品組別", 22, 0, 5},
    {u"得意先別", 30, 0, 6},         {u"担当者・得意先別", 36, 0, 6},
};
const char16_t* const kGpGroups[7] = {u"得意先別売上月報", u"商品別売上月報", u"担当者別売上月報", u"部門別売上月報",
                                      u"地域別売上月報",   u"商品組別売上月報", u"売掛金残高一覧表"};

// The entries with a page-break choice and their settings keys.
int PageBreakEntryIndex(int No)
{
    // The result is also the index into the key names of PageBreakKey, so both must keep the same
    // order.
    return No == 1 ? 0 : No == 7 ? 1 : No == 13 ? 2 : -1;
}

// How a code text of a ticked entry is stored, by the report within its
// side: 6 digits, 3 digits or unchanged (0).
int CodeDigits(int Sub)
{
    // What is left after the cases and the ranges below gets 3 digits: 3, 7, 8, 11, 12, 14, 15,
    // 17, 18, 21, 22, 32 to 35 and 41 to 44. A new tag above 44 keeps its code as typed until it
    // is listed here.
    switch (Sub) {
    case 1: case 5: case 6: case 9: case 19: case 20: case 31: case 40: return 6;
    case 0: case 2: case 4: case 10: case 13: case 16: return 0;
    default: break;
    }
    if ((Sub >= 23 && Sub <= 30) || (Sub >= 36 && Sub <= 39) || Sub > 44)
        return 0;
    return 3;
}

QString FormatCodeText(const QString& Code, int Digits)
{
    // With 6 digits "12" becomes "000012", with 3 digits "012". Text that is not a number gives an
    // empty code, while a number with more digits than asked is not cut: "1234" stays "1234" with
    // 3.
    const QString t = Code.trimmed();
    if (t.isEmpty() || Digits == 0)
        return t;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return QString();
    return Digits == 6 ? QString::asprintf("%6.6d", v) : QString::asprintf("%3.3d", v);
}

constexpr int kColW = 420;
constexpr int kRowH = 27;

} // namespace

void TFMAPGeppoAllPrt::SetConditionFunc(TCondFunc Func)
{
    GpAllCondFunc() = std::move(Func);
}

void TFMAPGeppoAllPrt::SetKakekinConditionFunc(TKakekinCondFunc Func)
{
    GpAllKakekinFunc() = std::move(Func);
}

TFMAPGeppoAllPrt::TFMAPGeppoAllPrt(TComponent* AOwner)
    : TFMAPAllPrtBase(AOwner, QStringLiteral("「出力年月」欄には、月報が未印刷の月を初期表示しています。"), 2 * kColW - 8)
{
    SetName(QStringLiteral("FMAPGeppoAllPrt"));
    setProperty("QBClassName", QStringLiteral("TFMAPGeppoAllPrt"));
    cbxKikan->OnChange = [this](TObject*) { KikanChange(); };
    // Two columns: the customer, goods and staff groups on the left, the
    // rest on the right; each group under its heading.
    int y[2] = {70, 70};
    int lastGroup = -1;
    for (int n = 1; n <= kEntries; ++n) {
        const int g = kGpEntries[n].Group;
        const int col = g <= 2 ? 0 : 1;
        const int x = 8 + col * kColW;
        // The heading takes 24 pixels off the column before the first entry of its group is
        // placed.
        if (g != lastGroup) {
            lastGroup = g;
            auto* h = new TLabel(this, this);
            h->SetName(QStringLiteral("lblGroup%1").arg(g + 1));
            h->SetBounds(x, y[col] + 4, kColW - 16, 18);
            lblGroup[g] = h;
            y[col] += 24;
        }
        auto* c = new TssCheckBox(this, this);
        c->SetName(QStringLiteral("chkGeppo%1").arg(n));
        c->SetBounds(x + 12, y[col] + 2, 200, 22);
        QObject::connect(c, &QAbstractButton::toggled, this, [this, n](bool) { TickChanged(n); });
        chkGeppo[n] = c;
        auto* j = new TssButton(this, this);
        j->SetName(QStringLiteral("btnJoken%1").arg(n));
        j->SetBounds(x + 220, y[col], 90, 25);
        j->SetHint(QStringLiteral("条件を指定することができます"));
        j->OnClick = [this, n](TObject*) { JokenClick(n); };
        btnJoken[n] = j;
        auto* p = new TssButton(this, this);
        p->SetName(QStringLiteral("btnPreview%1").arg(n));
        p->SetBounds(x + 314, y[col], 90, 25);
        p->SetHint(QStringLiteral("プレビュー画面で確認することができます"));
        p->OnClick = [this, n](TObject*) { PreviewClick(n); };
        btnPreview[n] = p;
        y[col] += kRowH;
    }
    // The buttons go below the longer column. The left one has 3 headings and 16 entries and ends
    // at 70 + 72 + 432 = 574, the right one ends at 517, so the buttons start at 584.
    PlaceButtons(std::max(y[0], y[1]) + 10, 2 * kColW - 8);
    // The last key is cleared so that closing this way differs from a finished run, where AfterRun
    // leaves 13.
    btnCancel->OnClick = [this](TObject*) {
        SetLastKey(0);
        Close();
    };
    DoCreate();
}

TFMAPGeppoAllPrt::~TFMAPGeppoAllPrt()
{
    DoDestroy();
}

QString TFMAPGeppoAllPrt::TickSection() const
{
    return QStringLiteral("PrtGeppo/") + QString::number(FMode);
}

QString TFMAPGeppoAllPrt::ModeSection(int Mode)
{
    // The mode contains the side, so sales and purchases keep separate conditions for the same
    // report, for example under 101 and 201.
    return QStringLiteral("TFMAPGeppoAllPrt/") + QString::number(Mode);
}

QString TFMAPGeppoAllPrt::PageBreakKey(int Entry) const
{
    static const char* const sales[3] = {"URTOKUI", "URGOODS", "URTANTO"};
    static const char* const purchases[3] = {"SISIIRE", "SIGOODS", "SITANTO"};
    const int i = PageBreakEntryIndex(Entry);
    if (i < 0)
        return QString();
    return QLatin1String(FMode == 100 ? sales[i] : purchases[i]);
}

QString TFMAPGeppoAllPrt::SideText(const QString& SalesText) const
{
    QString t = SalesText;
    if (FMode != 100) {
        t.replace(QStringLiteral("得意"), QStringLiteral("仕入"));
        // This must come before the single character is replaced: "売上月報" has to become "仕入月報", and
        // the last step then only meets cases such as "売掛金", which becomes "買掛金".
        t.replace(QStringLiteral("売上"), QStringLiteral("仕入"));
        t.replace(QStringLiteral("売"), QStringLiteral("買"));
    }
    // The region word in captions and headings gives way to the category name from the control
    // data, on both sides.
    const QString cat = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed() : QString();
    t.replace(QStringLiteral("地域"), cat);
    return t;
}

int TFMAPGeppoAllPrt::NextPrintedState(int Current, bool Sales)
{
    // The state combines both sides: 1 is neither printed, 2 sales only, 3 purchases only, 4 both.
    // Sales turn 1 into 2 and 3 into 4, purchases turn 1 into 3 and 2 into 4. Any other value, and
    // a side already marked, stays as it is.
    if (Sales)
        return Current == 1 ? 2 : Current == 3 ? 4 : Current;
    return Current == 1 ? 3 : Current == 2 ? 4 : Current;
}

int TFMAPGeppoAllPrt::SelectedYM() const
{
    // Row i of the list is month index FViewStartIdx + i, so the list must be filled from that
    // same start. 0 means that no month is chosen or the month data is absent.
    const int i = cbxKikan->ItemIndex();
    if (i < 0 || !DM_MOSINFO)
        return 0;
    return DM_MOSINFO->AsInteger(FViewStartIdx + i, QStringLiteral("PROC_YM"));
}

int TFMAPGeppoAllPrt::InitialMonthIndex() const
{
    const int count = cbxKikan->Items().size();
    if (!DM_MOSINFO || count == 0)
        return -1;
    const bool sales = FMode == 100;
    // The first month not yet printed for this side wins, if the list contains it. With the list
    // starting at 48, month 60 is row 12.
    for (int idx = 60; idx <= 62; ++idx) {
        const int k = DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_PRT_GEPPO"));
        const bool unprinted = sales ? (k == 1 || k == 3) : (k == 1 || k == 2);
        if (unprinted && idx - FViewStartIdx >= 0 && idx - FViewStartIdx < count)
            return idx - FViewStartIdx;
    }
    // Today is the clock's date, not the working date chosen at login.
    const int today = DM_MOSINFO->DateToProcIdx(DateToYmd(GetToday()));
    if (today - FViewStartIdx >= 0 && today - FViewStartIdx < count)
        return today - FViewStartIdx;
    // When today's month is outside the list as well, the last row is taken.
    return count - 1;
}

void TFMAPGeppoAllPrt::SetEntryTag(int No, int Tag)
{
    // The other methods read FTag; the copies on the three controls are set here too so that they
    // never differ from it.
    FTag[No] = Tag;
    chkGeppo[No]->Tag = Tag;
    btnJoken[No]->Tag = Tag;
    btnPreview[No]->Tag = Tag;
}

void TFMAPGeppoAllPrt::Execute(int LK_Mode)
{
    // Any mode other than 200 is taken as sales.
    FMode = LK_Mode == 200 ? 200 : 100;
    SetLastKey(0);
    SetCaption(FMode == 100 ? QStringLiteral("売上月報の一括印刷") : QStringLiteral("仕入月報の一括印刷"));
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    // One record for each tag up to 44, the highest in the table, so a tag can index the array
    // directly. The stored conditions replace these starting values when an entry is ticked.
    for (int t = 0; t < 45; ++t)
        InitAPGeppoRecSort(FAPGeppo[t], FMode + t);
    InitAPKakekinRec(FAPKakekin1);
    InitAPKakekinRec(FAPKakekin2);
    const bool tanto = IsUseTanto();
    const bool clss = IsUseClss();
    const bool cat = IsUseCategory();
    const bool gr = IsUseGoodsGr();
    // In step with kGpEntries: an entry can be used only if each optional key it needs is in use,
    // so a report by two such keys asks for both. The balance list by customer is open to
    // everyone, the one by staff needs staff.
    const bool use[kEntries + 1] = {false, true,         tanto,        clss,        cat,  true,        gr,   true,
                                    gr,    true,         tanto,        clss,        cat,  tanto,       tanto && clss,
                                    tanto, tanto && gr,  clss,         clss,        clss && gr,  cat,  cat,
                                    cat && gr,           gr,           gr,          tanto && gr, clss && gr,
                                    cat && gr,           true,         tanto};
    OldGeppoYes = ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("OldGeppo")).trimmed() == QLatin1String("1");
    for (int g = 0; g < 7; ++g)
        lblGroup[g]->SetCaption(SideText(QString::fromUtf16(kGpGroups[g])));
    for (int n = 1; n <= kEntries; ++n) {
        FUsable[n] = use[n];
        int tag = kGpEntries[n].Tag;
        if (OldGeppoYes && kGpEntries[n].OldTag != 0)
            tag = kGpEntries[n].OldTag;
        // A stored page-break choice goes before both the normal and the old variant. It counts
        // only if it is one of the tags of that entry: 1 or 31 to 33, 4 or 34, 9 or 35. A missing
        // or foreign value leaves the tag from the table, which matters because the tag indexes
        // the records.
        if (PageBreakEntryIndex(n) >= 0) {
            bool ok = false;
            const int stored =
                ReadCompanyIni(QStringLiteral("GPNEXTPAGEIDX"), PageBreakKey(n)).trimmed().toInt(&ok);
            const bool valid = ok && (n == 1 ? (stored == 1 || (stored >= 31 && stored <= 33))
                                             : n == 7 ? (stored == 4 || stored == 34) : (stored == 9 || stored == 35));
            if (valid)
                tag = stored;
        }
        SetEntryTag(n, tag);
        chkGeppo[n]->SetCaption(SideText(QString::fromUtf16(kGpEntries[n].Caption)));
        btnJoken[n]->SetCaption(LoadStr(985));
        btnPreview[n]->SetCaption(LoadStr(926));
        // Unticking must not run TickChanged here, so the two buttons are disabled by hand.
        // Starting from unticked also makes each stored tick a real change in FormShow, and only a
        // change sends the signal that loads the record.
        const QSignalBlocker block(chkGeppo[n]);
        chkGeppo[n]->SetChecked(false);
        chkGeppo[n]->SetEnabled(use[n]);
        btnJoken[n]->SetEnabled(false);
        btnPreview[n]->SetEnabled(false);
    }
    btnSkyPDF->SetCaption(LoadStr(1011));
    btnPrint->SetCaption(LoadStr(973));
    btnCancel->SetCaption(LoadStr(921));
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
    {
        // The combo box stays silent while it is filled; CopyMonth below passes the chosen month
        // on once.
        const QSignalBlocker block(cbxKikan);
        // The months from the first one shown up to today's month, within
        // the open months: the first unprinted of months 60 to 62 is shown
        // first, so the list reaches the month the clock is in.
        int last = 60;
        // Today's month is held between the current month of the books and 62: index 64 gives 62.
        // std::clamp needs its lower bound not to exceed 62.
        if (DM_MOSINFO)
            last = std::clamp(DM_MOSINFO->DateToProcIdx(DateToYmd(GetToday())), DM_MOSINFO->Tougetu(), 62);
        cbxKikan->SetItems(ProcMonthItems(FViewStartIdx, last));
        cbxKikan->SetItemIndex(InitialMonthIndex());
    }
    CopyMonth();
    Show();
}

void TFMAPGeppoAllPrt::FormShow(TObject* Sender)
{
    TFMAPAllPrtBase::FormShow(Sender);
    // Setting a tick fires TickChanged, which enables the buttons and loads the stored conditions.
    // Entries that cannot be used are left out, so an old tick in the settings does not bring them
    // back.
    for (int n = 1; n <= kEntries; ++n)
        if (FUsable[n])
            chkGeppo[n]->SetChecked(ReadCompanyIni(TickSection(), QStringLiteral("Geppo%1").arg(n)).trimmed() ==
                                    QLatin1String("1"));
    cbxKikan->SetFocus();
}

void TFMAPGeppoAllPrt::CopyMonth()
{
    const int ym = SelectedYM();
    // The month is shared by all records and is not among the stored conditions, so it is copied
    // again after a load or a change of the list.
    for (TAPGeppoRec& r : FAPGeppo)
        r.LK_YYYYMM = ym;
    FAPKakekin1.YYYYMM = ym;
    FAPKakekin2.YYYYMM = ym;
}

void TFMAPGeppoAllPrt::KikanChange()
{
    CopyMonth();
}

void TFMAPGeppoAllPrt::ReadKakekinRecord(int Mode, TAPKakekinRec& Rec)
{
    const QString section = ModeSection(Mode);
    auto num = [&section](const char* Key, int Default) {
        bool ok = false;
        // A missing or unreadable number gives the default, so a company without stored conditions
        // starts from the defaults below.
        const int v = ReadCompanyIni(section, QLatin1String(Key)).trimmed().toInt(&ok);
        return ok ? v : Default;
    };
    // Taken from the mode and not from the settings: 136 and 236 are the lists by staff, 130 and
    // 230 are not.
    Rec.TantoEnabled = Mode % 100 == 36;
    Rec.StartTantoCd = num("StartTantoCd", -1);
    Rec.EndTantoCd = num("EndTantoCd", -1);
    Rec.StartCstmCd = num("StartCstmCd", -1);
    Rec.EndCstmCd = num("EndCstmCd", -1);
    // Clamped before the cast so that a stored number out of range cannot become an undefined sort
    // mode.
    Rec.SortMode = static_cast<TKakekinSortMode>(std::clamp(num("SortMode", 0), 0, 2));
    Rec.AscendSort = num("AscendSort", 1) != 0;
    Rec.RankingStart = std::max(0, num("RankingStart", 0));
    Rec.RankingEnd = std::max(0, num("RankingEnd", 0));
    Rec.KakekinZeroVisible = num("KakekinZeroVisible", 1) != 0;
    Rec.UchiwakeVisible = num("UchiwakeVisible", 1) != 0;
    // The balance list knows two layouts: 24 lines and 30 lines a page.
    Rec.PrtGyoCount = num("PrtGyoCount", 24) == 30 ? 30 : 24;
}

void TFMAPGeppoAllPrt::WriteKakekinRecord(int Mode, const TAPKakekinRec& Rec)
{
    const QString section = ModeSection(Mode);
    auto put = [&section](const char* Key, int V) { WriteCompanyIni(section, QLatin1String(Key), QString::number(V)); };
    put("TantoEnabled", Rec.TantoEnabled ? 1 : 0);
    put("StartTantoCd", Rec.StartTantoCd);
    put("EndTantoCd", Rec.EndTantoCd);
    put("StartCstmCd", Rec.StartCstmCd);
    put("EndCstmCd", Rec.EndCstmCd);
    put("SortMode", static_cast<int>(Rec.SortMode));
    put("AscendSort", Rec.AscendSort ? 1 : 0);
    put("RankingStart", Rec.RankingStart);
    put("RankingEnd", Rec.RankingEnd);
    put("KakekinZeroVisible", Rec.KakekinZeroVisible ? 1 : 0);
    put("UchiwakeVisible", Rec.UchiwakeVisible ? 1 : 0);
    put("PrtGyoCount", Rec.PrtGyoCount);
}

void TFMAPGeppoAllPrt::WriteGeppoRecord(int Mode, const TAPGeppoRec& Rec)
{
    const QString section = ModeSection(Mode);
    auto put = [&section](const char* Key, const QString& V) { WriteCompanyIni(section, QLatin1String(Key), V); };
    auto num = [&put](const char* Key, int V) { put(Key, QString::number(V)); };
    // The key names must match those in LoadRecord letter for letter; a key that differs would
    // read back as its default without any message. The month is left out on purpose of the
    // format, as it belongs to the dialog and not to one report.
    put("CodeStart", FixedToStr(Rec.LK_CodeStart));
    put("CodeEnd", FixedToStr(Rec.LK_CodeEnd));
    num("GoodsSeqStart", Rec.LK_GoodsSeqStart);
    num("GoodsSeqEnd", Rec.LK_GoodsSeqEnd);
    num("SortMode", static_cast<int>(Rec.LK_SortMode));
    num("AscendSort", Rec.LK_AscendSort ? 1 : 0);
    num("RankingStart", Rec.LK_RankingStart);
    num("RankingEnd", Rec.LK_RankingEnd);
    num("TogetuZeroDataVisible", Rec.LK_TogetuZeroDataVisible ? 1 : 0);
    num("TokiZeroDataVisible", Rec.LK_TokiZeroDataVisible ? 1 : 0);
    num("DecimalFormat", static_cast<int>(Rec.LK_DecimalFormat));
    num("PrtSummary", Rec.LK_PrtSummary ? 1 : 0);
    num("KouseihiAll", Rec.LK_KouseihiALL ? 1 : 0);
}

void TFMAPGeppoAllPrt::LoadRecord(int No)
{
    const int tag = FTag[No];
    // The two balance lists have record types of their own and never use FAPGeppo.
    if (tag == 30 || tag == 36) {
        ReadKakekinRecord(FMode + tag, tag == 30 ? FAPKakekin1 : FAPKakekin2);
        CopyMonth();
        return;
    }
    const QString section = ModeSection(FMode + tag);
    auto num = [&section](const char* Key, int Default) {
        bool ok = false;
        const int v = ReadCompanyIni(section, QLatin1String(Key)).trimmed().toInt(&ok);
        return ok ? v : Default;
    };
    TAPGeppoRec& r = FAPGeppo[tag];
    const int digits = CodeDigits(tag);
    // The text is cut to 16 characters, the width given to StrToFixed, and then brought to the
    // digits of the report: for tag 1 a stored "123" becomes "000123", for tag 3 "12" becomes
    // "012".
    StrToFixed(r.LK_CodeStart, 16, FormatCodeText(ReadCompanyIni(section, QStringLiteral("CodeStart")).left(16), digits));
    StrToFixed(r.LK_CodeEnd, 16, FormatCodeText(ReadCompanyIni(section, QStringLiteral("CodeEnd")).left(16), digits));
    r.LK_GoodsSeqStart = num("GoodsSeqStart", 0);
    r.LK_GoodsSeqEnd = num("GoodsSeqEnd", 0);
    // Sort mode and decimal format are clamped before the cast, so a damaged setting still ends on
    // a valid choice.
    r.LK_SortMode = static_cast<TGeppoSortMode>(std::clamp(num("SortMode", 0), 0, 5));
    r.LK_AscendSort = num("AscendSort", 1) != 0;
    r.LK_RankingStart = std::max(0, num("RankingStart", 0));
    r.LK_RankingEnd = std::max(0, num("RankingEnd", 0));
    r.LK_TogetuZeroDataVisible = num("TogetuZeroDataVisible", 0) != 0;
    r.LK_TokiZeroDataVisible = num("TokiZeroDataVisible", 0) != 0;
    r.LK_DecimalFormat = static_cast<TDecimalFormat>(std::clamp(num("DecimalFormat", 0), 0, 4));
    r.LK_PrtSummary = num("PrtSummary", 0) != 0;
    r.LK_KouseihiALL = num("KouseihiAll", 0) != 0;
    CopyMonth();
}

void TFMAPGeppoAllPrt::TickChanged(int No)
{
    // Ticking reads the settings anew each time. Conditions changed in the dialog are not lost by
    // this, since JokenClick stores them as soon as they are accepted.
    const bool on = chkGeppo[No]->Checked() && chkGeppo[No]->isEnabled();
    btnJoken[No]->SetEnabled(on);
    btnPreview[No]->SetEnabled(on);
    if (on)
        LoadRecord(No);
}

void TFMAPGeppoAllPrt::WriteTicks()
{
    // Each entry is written, so a tick taken away is stored as 0. Entries that cannot be used are
    // unticked and get 0 as well.
    for (int n = 1; n <= kEntries; ++n)
        WriteCompanyIni(TickSection(), QStringLiteral("Geppo%1").arg(n),
                        chkGeppo[n]->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TFMAPGeppoAllPrt::AskGeppo(int Kind, int Mode, TAPGeppoRec& Rec, bool PageBreak, int& Tag)
{
    // A replacement function goes before the dialogs and receives the kind, so it can tell which
    // of the two would have opened.
    if (GpAllCondFunc())
        return GpAllCondFunc()(this, Kind, Mode, Rec, PageBreak, Tag);
    if (Kind == 1) {
        std::unique_ptr<TFMQBAPGeppo1> d(new TFMQBAPGeppo1(this));
        d->SetMenuString(MenuString());
        return PageBreak ? d->Execute2(Mode, Rec, Tag) : d->Execute(Mode, Rec);
    }
    // The last argument marks the call as coming from a print dialog, so the outer key is asked as
    // a range. Tag can change only on the page-break path through Execute2.
    std::unique_ptr<TFMQBAPGeppo2> d(new TFMQBAPGeppo2(this));
    d->SetMenuString(MenuString());
    return PageBreak ? d->Execute2(Mode, Rec, Tag, true) : d->Execute(Mode, Rec, true);
}

void TFMAPGeppoAllPrt::JokenClick(int No)
{
    if (No == 28 || No == 29) {
        TAPKakekinRec& rec = No == 28 ? FAPKakekin1 : FAPKakekin2;
        // The dialog works on a copy; the record and the settings change only when it answers 13.
        TAPKakekinRec r = rec;
        Word key = 0;
        if (GpAllKakekinFunc()) {
            key = GpAllKakekinFunc()(this, FMode, r);
        } else {
            std::unique_ptr<TFMAPKakekin> d(new TFMAPKakekin(this));
            d->SetMenuString(MenuString());
            key = d->Execute(FMode, r, true);
        }
        if (key != 13)
            return;
        // The entry decides whether the list goes by staff, whatever the dialog left in the copy.
        r.TantoEnabled = No == 29;
        rec = r;
        WriteKakekinRecord(FMode + FTag[No], rec);
        return;
    }
    if (PageBreakEntryIndex(No) < 0) {
        const int tag = FTag[No];
        // Entries 17, 20 and 23 have a single key and take the one-key dialog; the others that
        // reach this line have two.
        const int kind = (No == 17 || No == 20 || No == 23) ? 1 : 2;
        TAPGeppoRec r = FAPGeppo[tag];
        int dummy = tag;
        if (!AskGeppo(kind, FMode + tag, r, false, dummy))
            return;
        FAPGeppo[tag] = r;
        WriteGeppoRecord(FMode + tag, r);
        return;
    }
    // The page-break entries: the dialog of the entry's tag may choose
    // another page break; the dialog of the new one opens next, until the
    // choice stays.
    const int before = FTag[No];
    // Example for entry 1 with tag 1: the one-key dialog opens for 101 and the user picks 32. The
    // conditions of 101 are stored, the entry moves to tag 32, its own conditions are loaded and
    // the two-key dialog opens for 132. When that is accepted with 32 unchanged, 32 is stored as
    // the page-break choice and the loop ends.
    for (;;) {
        const int tag = FTag[No];
        const bool plain = tag == kGpEntries[No].Tag;
        TAPGeppoRec r = FAPGeppo[tag];
        int chosen = tag;
        if (!AskGeppo(plain ? 1 : 2, FMode + tag, r, true, chosen)) {
            // Cancelling in any round brings back the tag from before the first one, and the
            // stored choice stays. Conditions accepted in earlier rounds remain, each under its
            // own tag.
            SetEntryTag(No, before);
            return;
        }
        FAPGeppo[tag] = r;
        WriteGeppoRecord(FMode + tag, r);
        if (chosen == tag) {
            WriteCompanyIni(QStringLiteral("GPNEXTPAGEIDX"), PageBreakKey(No), QString::number(tag));
            return;
        }
        SetEntryTag(No, chosen);
        // The record of the new tag may still hold its starting values, so its stored conditions
        // are read before the next dialog shows them.
        LoadRecord(No);
    }
}

bool TFMAPGeppoAllPrt::RunEntry(int No, std::int64_t& Seq, QString& Titles)
{
    const int tag = FTag[No];
    const int mode = FMode + tag;
    // Takes over the report and deletes it on return, so Exec may use the pointer only inside this
    // call. Log sequence and title list go in before the run and come back after it, which lets
    // the next report carry on from them. After a failed run both keep their old values, and the
    // balance lists leave the titles alone.
    auto run = [&](auto* Report, const std::function<bool()>& Exec) {
        std::unique_ptr<std::remove_pointer_t<decltype(Report)>> p(Report);
        p->SetMenuString(MenuString());
        p->SetLogSeq(Seq);
        if (tag != 30 && tag != 36)
            p->TitleList()->SetCommaText(Titles);
        if (!Exec())
            return false;
        Seq = p->LogSeq();
        if (tag != 30 && tag != 36)
            Titles = p->TitleList()->CommaText();
        return true;
    };
    if (tag == 30 || tag == 36) {
        auto* p = TFMQBPR_001::Create<TFMPRKakekin>(this);
        const TAPKakekinRec rec = tag == 30 ? FAPKakekin1 : FAPKakekin2;
        return run(p, [&] { return p->Execute(FMode, true, rec); });
    }
    const TAPGeppoRec rec = FAPGeppo[tag];
    // Tag 32 has a report form of its own and must be tested before the range 31 to 35, which
    // contains it.
    if (tag == 32) {
        auto* p = TFMQBPR_001::Create<TFMQBPRGeppo4>(this);
        return run(p, [&] { return p->Execute(mode, rec); });
    }
    if (tag >= 31 && tag <= 35) {
        auto* p = TFMQBPR_001::Create<TFMQBPRGeppo1>(this);
        return run(p, [&] { return p->Execute(mode, rec); });
    }
    // What is left is split by the number of keys: one key goes to TFMQBPRGeppo, two keys go to
    // TFMQBPRGeppo2.
    if (!QBGeppo::IsTwoKeyMode(mode)) {
        auto* p = TFMQBPR_001::Create<TFMQBPRGeppo>(this);
        return run(p, [&] { return p->Execute(crMenu, mode, rec); });
    }
    auto* p = TFMQBPR_001::Create<TFMQBPRGeppo2>(this);
    return run(p, [&] { return p->Execute(crMenu, mode, rec); });
}

void TFMAPGeppoAllPrt::PreviewClick(int No)
{
    // Without a chosen month there is nothing to show, so the preview is not started.
    if (!MayOutput() || SelectedYM() == 0)
        return;
    CopyMonth();
    PrintWithPreview(true, [this, No] {
        // A preview stands alone: it begins with sequence 0 and no titles, and what RunEntry hands
        // back is dropped.
        std::int64_t seq = 0;
        QString titles;
        RunEntry(No, seq, titles);
    });
    WriteTicks();
    // The keys go on from the button that opened the preview.
    if (isVisible())
        btnPreview[No]->SetFocus();
}

bool TFMAPGeppoAllPrt::PrintClick()
{
    return RunPrint();
}

void TFMAPGeppoAllPrt::PdfClick()
{
    RunPdf();
}

bool TFMAPGeppoAllPrt::EntryTicked(int No) const
{
    // A tick on a disabled entry does not count, the same rule TickChanged uses for the buttons.
    return chkGeppo[No]->Checked() && chkGeppo[No]->isEnabled();
}

void TFMAPGeppoAllPrt::AfterRun(int ProcYM)
{
    WriteTicks();
    MarkMonth(ProcYM);
    // 13 tells the caller that a run took place, as opposed to the 0 left by Cancel.
    SetLastKey(13);
}

bool TFMAPGeppoAllPrt::MarkMonth(int ProcYM)
{
    // Read and written in one transaction: the other side may be marking
    // the same month at the same time.
    return StoreMarks([this, ProcYM](TFDConnection* Conn) {
        // The state is read from the table and not from DM_MOSINFO, whose copy may be older than a
        // mark just set by the other side.
        const int now =
            Conn->ExecSQLScalar(QStringLiteral("SELECT KND_PRT_GEPPO FROM QB_MOSINFO WHERE PROC_YM = :PROC_YM"), {ProcYM})
                .toInt();
        const int next = NextPrintedState(now, FMode == 100);
        // Printing a month again changes nothing: sales find 2 or 4, the next state is the same
        // and no update is sent. From 3 sales go to 4, which keeps the mark of the purchase side.
        if (next != now)
            Conn->ExecSQL(
                QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = :KND_PRT_GEPPO WHERE PROC_YM = :PROC_YM"),
                {next, ProcYM});
    });
}

