/*
 * Prints warehouse slips as up to three sections in one job, driven by callbacks of the report
 * engine over a single query, qryDen2, owned by the caller's search form. Start picks the first
 * section with rows; qrpBaseNeedData moves on to the next one when the query runs out, which
 * re-executes that query with other kind flags. For each row the detail band fills its labels,
 * then its after-print step advances the cursor and decides whether the child band prints the
 * slip's outline. Page breaks are not taken where they are detected: FNewPageDue and FDuePage
 * carry them to the next band that really prints. Start must have run before the report is
 * printed.
 */
#include "inventory/QBPRNSSLIP.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "report/QBReportConds.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <algorithm>

namespace {

constexpr int kNsPrRowH = 28;     // a detail row; 24 of them fill a page
// Outline rows count towards this limit as well, since both bands have the same height: 24 x 28 =
// 672 units below the page header.
constexpr int kNsPrRowsPerPage = 24;
constexpr int kNsPrHeadTop = 186; // first heading line
constexpr int kNsPrHeadH = 13;

// Takes the place of the staff name on a slip whose IS_MUKO is not 0; the department is left blank
// there.
const QString kNsPrDeleted = QStringLiteral("***削除済***");

// Pads with zeros to at least six digits: 42 gives "000042". A longer number is not cut, so
// 1234567 keeps its seven digits.
QString NsPrCode6(int Code)
{
    return QString::asprintf("%.6d", Code);
}

// Joins partner and branch with a full-width slash; without a branch the name stands alone, with
// no trailing slash.
QString NsPrPartner(TFDQuery* Q)
{
    const QString nm = Q->FieldByName(QStringLiteral("CSTM_NM"))->GetAsString();
    const QString br = Q->FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString();
    return br.isEmpty() ? nm : nm + QStringLiteral("／") + br;
}

} // namespace

// Builds both layouts at once, the in/out one and the transfer one, over the same area of the same
// two bands. SetupSection later shows one set and hides the other, so a new label has to go into
// the matching vector or it would appear in the wrong section.
TFMQBPRNSSLIP::TFMQBPRNSSLIP(TComponent* AOwner) : TFMQBPR_013(AOwner)
{
    SetName(QStringLiteral("FMQBPRNSSLIP"));
    SetCaption(QStringLiteral("取引明細表"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    SizeBand96(PageHeaderBand1, 1376, 215);
    PlaceAt96(qlaDate, 1080, 98, 136, 13);
    TssQRBand* h = PageHeaderBand1;
    qlblKikan = MakeLabel(h, QStringLiteral("qlblKikan"), QString(), 60, 140, 420, 14, 10, L);
    qlblBumon = MakeLabel(h, QStringLiteral("qlblBumon"), QString(), 60, 162, 260, 14, 10, L);
    qlblBumonCD = MakeLabel(h, QStringLiteral("qlblBumonCD"), QString(), 322, 162, 60, 14, 10, L);
    qlblInpTanto = MakeLabel(h, QStringLiteral("qlblInpTanto"), QString(), 400, 162, 300, 14, 10, L);

    // Headings: two lines each (second line optional).
    auto head = [&](std::vector<TssQRLabel*>& Into, const char* Name, const QString& L1, const QString& L2, int X, int W) {
        TssQRLabel* a = MakeLabel(h, QString::fromLatin1(Name) + QLatin1Char('1'), L1, X, kNsPrHeadTop, W, kNsPrHeadH, 8, C);
        Into.push_back(a);
        if (!L2.isEmpty())
            Into.push_back(MakeLabel(h, QString::fromLatin1(Name) + QLatin1Char('2'), L2, X, kNsPrHeadTop + 14, W, kNsPrHeadH, 8, C));
        return a;
    };
    head(InOutHeads, "qlhYmd", QStringLiteral("日　付"), QStringLiteral("返　品"), 58, 70);
    head(InOutHeads, "qlhSlipNo", QStringLiteral("伝票番号"), QString(), 130, 60);
    qlblPartnerHead = head(InOutHeads, "qlhCstm", QStringLiteral("得  意  先  名"), QString(), 192, 200);
    head(InOutHeads, "qlhTanto", QStringLiteral("担当者名"), QStringLiteral("部門名"), 394, 140);
    head(InOutHeads, "qlhGoods", QStringLiteral("商      品      名"), QString(), 536, 260);
    head(InOutHeads, "qlhSu", QStringLiteral("数    量"), QString(), 798, 90);
    head(InOutHeads, "qlhSoko", QStringLiteral("倉    庫    名"), QString(), 890, 140);
    head(InOutHeads, "qlhSokoSu", QStringLiteral("倉庫数量"), QString(), 1032, 90);
    head(InOutHeads, "qlhOtln", QStringLiteral("摘　　    要"), QString(), 1124, 210);

    // These reuse the horizontal range of the in/out headings, from 58 to 1334, with other column
    // widths.
    head(FriHeads, "qlhFYmd", QStringLiteral("日  付"), QString(), 58, 70);
    head(FriHeads, "qlhFSlipNo", QStringLiteral("伝票番号"), QString(), 130, 60);
    head(FriHeads, "qlhFTanto", QStringLiteral("担当者名"), QStringLiteral("部 門 名"), 192, 140);
    head(FriHeads, "qlhFGoods", QStringLiteral("商      品      名"), QString(), 334, 260);
    head(FriHeads, "qlhFri", QStringLiteral("振 出 倉 庫 名"), QString(), 596, 120);
    head(FriHeads, "qlhFriSu", QStringLiteral("出庫数量"), QString(), 718, 90);
    head(FriHeads, "qlhUke", QStringLiteral("受 入 倉 庫 名"), QString(), 810, 120);
    head(FriHeads, "qlhUkeSu", QStringLiteral("入庫数量"), QString(), 932, 90);
    head(FriHeads, "qlhFOtln", QStringLiteral("摘        要"), QString(), 1024, 310);

    qbndDtl = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDtl"), 1376, kNsPrRowH);
    auto cell = [&](std::vector<TssQRLabel*>& Into, const char* Name, int X, int Line, int W, TAlignment A,
                    int Lines = 1) {
        TssQRLabel* l = MakeLabel(qbndDtl, QString::fromLatin1(Name), QString(), X, 1 + Line * 14, W, 13 * Lines + (Lines - 1),
                                  8, A);
        if (Lines > 1)
            l->SetWordWrap(true);
        Into.push_back(l);
        return l;
    };
    auto& io = FInOutLabels;
    qlblYmd = cell(io, "qlblYmd", 58, 0, 70, C);
    qlblHenpin = cell(io, "qlblHenpin", 58, 1, 70, C);
    qlblSlipNo = cell(io, "qlblSlipNo", 130, 0, 60, C);
    qlblCstmCD = cell(io, "qlblCstmCD", 192, 0, 54, L);
    qlblCstmNm = cell(io, "qlblCstmNm", 248, 0, 144, L, 2);
    qlblTanto = cell(io, "qlblTanto", 394, 0, 140, L);
    qlblClss = cell(io, "qlblClss", 394, 1, 140, L);
    qlblGoodsCD = cell(io, "qlblGoodsCD", 536, 0, 110, L);
    qlblGoodsNm = cell(io, "qlblGoodsNm", 648, 0, 148, L);
    qlblGoodsType = cell(io, "qlblGoodsType", 536, 1, 200, L);
    qlblGoodsUnit = cell(io, "qlblGoodsUnit", 740, 1, 56, L);
    qlblSu = cell(io, "qlblSu", 798, 0, 88, R);
    qlblSokoCD = cell(io, "qlblSokoCD", 896, 0, 134, L);
    qlblSokoNm = cell(io, "qlblSokoNm", 896, 1, 134, L);
    qlblSokoSu = cell(io, "qlblSokoSu", 1032, 0, 88, R);
    qlblMeiOtln = cell(io, "qlblMeiOtln", 1124, 0, 210, L, 2);
    auto& fr = FFriLabels;
    qlblFYmd = cell(fr, "qlblFYmd", 58, 0, 70, C);
    qlblFSlipNo = cell(fr, "qlblFSlipNo", 130, 0, 60, C);
    qlblFTanto = cell(fr, "qlblFTanto", 192, 0, 140, L);
    qlblFClss = cell(fr, "qlblFClss", 192, 1, 140, L);
    qlblFGoodsCD = cell(fr, "qlblFGoodsCD", 334, 0, 110, L);
    qlblFGoodsNm = cell(fr, "qlblFGoodsNm", 446, 0, 148, L);
    qlblFGoodsType = cell(fr, "qlblFGoodsType", 334, 1, 200, L);
    qlblFGoodsUnit = cell(fr, "qlblFGoodsUnit", 538, 1, 56, L);
    qlblFriCD = cell(fr, "qlblFriCD", 596, 0, 120, L);
    qlblFriNm = cell(fr, "qlblFriNm", 596, 1, 120, L);
    qlblFriSu = cell(fr, "qlblFriSu", 718, 0, 88, R);
    qlblUkeCD = cell(fr, "qlblUkeCD", 810, 0, 120, L);
    qlblUkeNm = cell(fr, "qlblUkeNm", 810, 1, 120, L);
    qlblUkeSu = cell(fr, "qlblUkeSu", 932, 0, 88, R);
    qlblFMeiOtln = cell(fr, "qlblFMeiOtln", 1024, 0, 310, L);

    qbndChild = new TssQRChildBand(this);
    qbndChild->SetName(QStringLiteral("qbndChild"));
    qbndChild->SetParent(qrpBase);
    // Ties the outline band to the detail band, so the engine offers it after a detail row;
    // qbndChildBeforePrint then refuses it except at the end of a slip.
    qbndChild->SetParentBand(qbndDtl);
    SizeBand96(qbndChild, 1376, kNsPrRowH);
    qlblDenOtln = MakeLabel(qbndChild, QStringLiteral("qlblDenOtln"), QString(), 192, 8, 700, 13, 8, L);

    qbndDtl->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { qbndDtlBeforePrint(PrintBand); };
    // The query moves on only after a row was really printed; a refused detail band leaves the
    // cursor where it is.
    qbndDtl->AfterPrint = [this](TssQRCustomBand*, bool Printed) {
        if (Printed)
            qbndDetailAfterPrint();
    };
    qbndChild->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { qbndChildBeforePrint(PrintBand); };
    qbndChild->AfterPrint = [this](TssQRCustomBand*, bool Printed) { qbndChildAfterPrint(Printed); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { qrpBaseNeedData(MoreData); };
}

TFMQBPRNSSLIP::~TFMQBPRNSSLIP()
{
    DoDestroy();
    // The handler captures this form, so it is detached before the form's own members go away.
    qrpBase->OnNeedData = nullptr;
}

// Null until Start has stored the search form. The cursor of this query is the report's reading
// position, so nothing else may move it while printing.
TFDQuery* TFMQBPRNSSLIP::Rows() const
{
    return LK_FMQBSTNyusyu ? LK_FMQBSTNyusyu->qryDen2 : nullptr;
}

// Maps section numbers to print kinds: 1 issues, 2 receipts, 3 transfers. Other numbers count as
// not requested.
bool TFMQBPRNSSLIP::Requested(int Section) const
{
    switch (Section) {
    case 1:
        return LK_PRTKBN.contains(TPrtKbn::prtNyuslip);
    case 2:
        return LK_PRTKBN.contains(TPrtKbn::prtSyuslip);
    case 3:
        return LK_PRTKBN.contains(TPrtKbn::prtFrislip);
    default:
        return false;
    }
}

// Switches layout, title, partner heading and quantity decimals to the section. Section must be 1
// to 3, as it indexes the titles directly. FindSection calls this before it knows whether the
// section has rows, so a later call may simply overwrite it.
void TFMQBPRNSSLIP::SetupSection(int Section)
{
    FiChohyo = Section;
    const bool fri = Section == 3;
    for (TssQRLabel* l : InOutHeads)
        ShowPrintable(l, !fri);
    for (TssQRLabel* l : FInOutLabels)
        ShowPrintable(l, !fri);
    for (TssQRLabel* l : FriHeads)
        ShowPrintable(l, fri);
    for (TssQRLabel* l : FFriLabels)
        ShowPrintable(l, fri);
    static const char* const titles[] = {"", "出庫取引明細表", "入庫取引明細表", "倉庫間振替取引明細表"};
    FsTitle = QString::fromUtf8(titles[Section]);
    // This heading also belongs to InOutHeads, so it is hidden for transfers and its old caption
    // does not matter there.
    if (Section == 1)
        qlblPartnerHead->SetCaption(QStringLiteral("得  意  先  名"));
    else if (Section == 2)
        qlblPartnerHead->SetCaption(QStringLiteral("仕  入  先  名"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const int ur = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("UR_SU_KETA")) : 0;
    const int si = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("SI_SU_KETA")) : 0;
    // A transfer belongs to neither sales nor purchases alone, so it takes the finer setting: with
    // 0 and 2 decimals it prints 2. Without control data all sections print whole numbers.
    FiSyosu = Section == 1 ? ur : Section == 2 ? si : std::max(ur, si);
}

// Narrows the working conditions to the kinds of one section. The flags are taken from the
// untouched copy wkLK_APNSIPDT, because the previous section has already cleared them in
// LK_APNSIPDT; reading them back from there would lose the kinds of the later sections.
void TFMQBPRNSSLIP::SetSectionKinds(int Section)
{
    LK_APNSIPDT.Is_Syuko = LK_APNSIPDT.Is_Syuko_Mo = LK_APNSIPDT.Is_Nyuko = LK_APNSIPDT.Is_Nyuko_Mo =
        LK_APNSIPDT.Is_Frikae = false;
    const TLK_APNSIPDT& w = wkLK_APNSIPDT;
    switch (Section) {
    case 1:
        // In monitor mode the section's own kinds are switched on even if the caller's conditions
        // leave them off.
        LK_APNSIPDT.Is_Syuko = LK_IsMonitor || w.Is_Syuko;
        LK_APNSIPDT.Is_Syuko_Mo = LK_IsMonitor || w.Is_Syuko_Mo;
        break;
    case 2:
        LK_APNSIPDT.Is_Nyuko = LK_IsMonitor || w.Is_Nyuko;
        LK_APNSIPDT.Is_Nyuko_Mo = LK_IsMonitor || w.Is_Nyuko_Mo;
        break;
    case 3:
        LK_APNSIPDT.Is_Frikae = LK_IsMonitor || w.Is_Frikae;
        break;
    default:
        break;
    }
}

// Runs the search for one requested section after another until one returns rows, and leaves the
// cursor on its first row. Each try replaces the rows of the section before, so it may be called
// only when those are finished or not wanted. The search form is used unchecked; Start tests it
// first.
bool TFMQBPRNSSLIP::FindSection(int From)
{
    for (int s = From; s <= 3; ++s) {
        if (!Requested(s))
            continue;
        // A section whose kinds are all off selects nothing of its own
        // (only kind 0 rows, which no slip input writes).
        SetupSection(s);
        SetSectionKinds(s);
        LK_FMQBSTNyusyu->Execute2(LK_APNSIPDT);
        if (!Rows()->Eof())
            return true;
    }
    // Marks that no section is current, which makes qrpBaseNeedData stop without another search.
    FiChohyo = 0;
    return false;
}

Word TFMQBPRNSSLIP::Execute(const TPrtKbns& pLK_PRTKBN, bool pLK_IsMonitor, TFMQBSTNyuSyu* pLK_FMQBSTNyusyu,
                            const TLK_APNSIPDT& pLK_APNSIPDT)
{
    if (!Start(pLK_PRTKBN, pLK_IsMonitor, pLK_FMQBSTNyusyu, pLK_APNSIPDT))
        return 121;
    // A cancel during the run has already set 3 through qrpBaseCancelPrint; this covers the case
    // where PrintReport itself reports failure.
    if (!PrintReport())
        RtnKey = 3;
    return RtnKey;
}

bool TFMQBPRNSSLIP::Start(const TPrtKbns& pLK_PRTKBN, bool pLK_IsMonitor, TFMQBSTNyuSyu* pLK_FMQBSTNyusyu,
                          const TLK_APNSIPDT& pLK_APNSIPDT)
{
    LK_PRTKBN = pLK_PRTKBN;
    LK_IsMonitor = pLK_IsMonitor;
    LK_FMQBSTNyusyu = pLK_FMQBSTNyusyu;
    LK_APNSIPDT = pLK_APNSIPDT;
    // The full conditions stay here for the whole job, while LK_APNSIPDT is rewritten for each
    // section.
    wkLK_APNSIPDT = pLK_APNSIPDT;
    FiChohyo = 0;
    FiSyosu = 0;
    // Zero tells qrpBaseBeforePrint that the rows queried below are still unread, so the first run
    // does not search twice.
    FRuns = 0;
    RtnKey = 0;
    // A null search form ends here, before FindSection would use it.
    return LK_FMQBSTNyusyu && FindSection(1);
}

// Resets the state of a run. After a first run the query stands at its end and FiChohyo at the
// last section tried, hence the new search from section 1; if that finds nothing any more, the run
// is called off.
void TFMQBPRNSSLIP::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_013::qrpBaseBeforePrint(Sender, PrintReport);
    // A second run of the same report (printing after a preview) starts
    // over from the first section.
    if (FRuns++ > 0 && !FindSection(1))
        PrintReport = false;
    FPageNo = 0;
    FRowCount = 0;
    FsFriCD.clear();
    FsUkeCD.clear();
    FsDenOtln.clear();
    FbSubPrt = false;
    FNewPageDue = false;
    DetailRows = 0;
    OutlineRows = 0;
    qlaDate->SetCaption(EraDateText(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), TLK_EXEINFO.WorkYmd));
}

void TFMQBPRNSSLIP::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_013::qrpBaseCancelPrint(Sender);
    RtnKey = 3;
}

// Asks whether a further detail row exists; the cursor itself was already advanced by
// qbndDetailAfterPrint. At the end of a section this is also where the next one is searched, so
// title, layout and decimals change after the last outline row and before the next page header.
void TFMQBPRNSSLIP::qrpBaseNeedData(bool& MoreData)
{
    TFDQuery* q = Rows();
    if (FiChohyo == 0 || !q) {
        MoreData = false;
        return;
    }
    if (!q->Eof()) {
        MoreData = true;
        return;
    }
    // After section 3 there is nothing left to try. If the search fails, FiChohyo is 0 and a
    // repeated call ends at the first test.
    MoreData = FiChohyo < 3 && FindSection(FiChohyo + 1);
    if (MoreData) {
        // The new section opens its own pages, numbered from 1.
        FPageNo = 0;
        FNewPageDue = true;
        // Remembers the page the old section ended on, so the next detail row can tell whether a
        // new page has been opened since.
        FDuePage = qrpBase->PageNumber();
        // Warehouse codes remembered from the previous section must not suppress one in the new
        // section.
        FsFriCD.clear();
        FsUkeCD.clear();
    }
}

// Fills the header from the current section and conditions. It runs at each page start, so the row
// count begins again here too, even when the engine opened the page by itself.
void TFMQBPRNSSLIP::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_013::PageHeaderBand1BeforePrint(Sender, PrintBand);
    FRowCount = 0;
    qlaTitle->SetCaption(FsTitle);
    SetReportTitle(FsTitle);
    qlblBumon->SetCaption(QString());
    qlblBumonCD->SetCaption(QString());
    // -1 means no department condition. If the name lookup fails the code still appears, for
    // example 7 as "(007)".
    if (LK_APNSIPDT.Clss_CD != -1) {
        QString nm;
        if (DMQB_MASTER && DMQB_MASTER->GetName_CLSSMSTR(LK_APNSIPDT.Clss_CD, nm, true))
            qlblBumon->SetCaption(QStringLiteral("部門：") + nm);
        qlblBumonCD->SetCaption(QStringLiteral("(") + QString::asprintf("%.3d", LK_APNSIPDT.Clss_CD) + QStringLiteral(")"));
    }
    const QString user = QBFixedText(LK_APNSIPDT.User_ID);
    qlblInpTanto->SetCaption(user.isEmpty() ? QString() : QStringLiteral("入力担当：") + user);
    const QString era = QStringLiteral("gggze\"年\"zm\"月\"zd\"日\"");
    const QString st = LK_APNSIPDT.St_Trd_YMD == -1 ? QString() : EraDateText(era, LK_APNSIPDT.St_Trd_YMD);
    const QString ed = LK_APNSIPDT.Ed_Trd_YMD == -1 ? QString() : EraDateText(era, LK_APNSIPDT.Ed_Trd_YMD);
    // With both ends given the period reads "start～end"; with one end only that date is shown,
    // without the mark, and with none the line is blank.
    if (!st.isEmpty() && !ed.isEmpty())
        qlblKikan->SetCaption(st + QStringLiteral("～") + ed);
    else
        qlblKikan->SetCaption(st.isEmpty() ? ed : st);
    // Counts pages itself rather than using the engine's number, because each section starts again
    // from 1.
    qlaPageCnt->SetCaption(QString::number(++FPageNo));
}

bool TFMQBPRNSSLIP::IsFirstRowOfSlip(TFDQuery* Q)
{
    if (Q->FieldByName(QStringLiteral("M_MEISAI_NO"))->GetAsInteger() != 1)
        return false;
    TField* s = Q->FieldByName(QStringLiteral("SOKO_MEISAI_NO"));
    return s->GetIsNull() || s->GetAsInteger() <= 1;
}

// Quantities are stored as integers times 10000: 125000 is 12.5, and with two decimals the
// fallback prints "12.50". Null gives an empty cell, whereas zero is still formatted as a number.
QString TFMQBPRNSSLIP::SuText(const QVariant& Raw) const
{
    if (Raw.isNull())
        return QString();
    const double v = static_cast<double>(Raw.toLongLong()) / 10000.0;
    return DMQB_MASTER ? DMQB_MASTER->JisyaSyousuDisp(FiSyosu, v) : QString::number(v, 'f', FiSyosu);
}

// Takes a pending page break first and fills the labels afterwards, so the row lands on the new
// page.
void TFMQBPRNSSLIP::qbndDtlBeforePrint(bool& PrintBand)
{
    TFDQuery* q = Rows();
    if (!q || q->Eof()) {
        PrintBand = false;
        return;
    }
    if (FNewPageDue) {
        FNewPageDue = false;
        // Unless the engine has already started the page.
        if (qrpBase->PageNumber() == FDuePage)
            qrpBase->NewPage();
    }
    if (FiChohyo == 3)
        FillFrikae(q);
    else
        FillInOut(q);
}

// Fills one row of the issue or receipt layout. Slip data appear on the slip's first row, goods
// data on the first breakdown row of a line, and warehouse data on each row that has a warehouse.
void TFMQBPRNSSLIP::FillInOut(TFDQuery* Q)
{
    // The labels are reused for row after row, so without this the cells skipped below would
    // repeat the previous row's text.
    for (TssQRLabel* l : FInOutLabels)
        l->SetCaption(QString());
    const int kind = Q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
    const bool muko = Q->FieldByName(QStringLiteral("IS_MUKO"))->GetAsInteger() != 0;
    if (IsFirstRowOfSlip(Q)) {
        qlblYmd->SetCaption(EraDateText(QStringLiteral("ze.zm.zd"), Q->FieldByName(QStringLiteral("TRD_YMD"))->GetAsInteger()));
        qlblHenpin->SetCaption(kind == 11 || kind == 14 ? QStringLiteral("返品") : QString());
        qlblSlipNo->SetCaption(Q->FieldByName(QStringLiteral("SLIP_NO"))->GetAsString());
        qlblCstmCD->SetCaption(NsPrCode6(Q->FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger()));
        qlblCstmNm->SetCaption(NsPrPartner(Q));
        qlblTanto->SetCaption(muko ? kNsPrDeleted : Q->FieldByName(QStringLiteral("TANTO_NM"))->GetAsString());
        qlblClss->SetCaption(muko ? QString() : Q->FieldByName(QStringLiteral("CLSS_NM"))->GetAsString());
    }
    // Goods come into a warehouse on kinds 11 and 13, leave one on 12 and 14.
    QString side;
    if (kind == 11 || kind == 13)
        side = QStringLiteral("UKE_SOKO_");
    else if (kind == 12 || kind == 14)
        side = QStringLiteral("FRI_SOKO_");
    // Any other kind has no warehouse side, so the row prints its goods without warehouse cells.
    TField* sokoCd = side.isEmpty() ? nullptr : Q->FieldByName(side + QStringLiteral("CD"));
    const bool hasSoko = sokoCd && !sokoCd->GetIsNull();
    TField* sokoNo = Q->FieldByName(QStringLiteral("SOKO_MEISAI_NO"));
    // A line of 30 taken from three warehouses prints goods and the total 30 on breakdown row 1;
    // rows 2 and 3 show just their warehouse and its share. A row without a warehouse prints its
    // goods whatever its breakdown number.
    if (!(hasSoko && sokoNo->GetAsInteger() != 1)) {
        qlblGoodsCD->SetCaption(Q->FieldByName(QStringLiteral("INP_GOODS_CD"))->GetAsString());
        qlblGoodsNm->SetCaption(Q->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString());
        qlblGoodsType->SetCaption(Q->FieldByName(QStringLiteral("GOODS_TYPE"))->GetAsString());
        qlblGoodsUnit->SetCaption(Q->FieldByName(QStringLiteral("GOODS_UNIT"))->GetAsString());
        qlblSu->SetCaption(SuText(Q->FieldByName(QStringLiteral("M_TRD_SU"))->GetValue()));
        qlblMeiOtln->SetCaption(Q->FieldByName(QStringLiteral("MEISAI_OTLN"))->GetAsString());
    }
    if (hasSoko) {
        qlblSokoCD->SetCaption(NsPrCode6(sokoCd->GetAsInteger()));
        qlblSokoNm->SetCaption(Q->FieldByName(side + QStringLiteral("NM"))->GetAsString());
        qlblSokoSu->SetCaption(SuText(Q->FieldByName(QStringLiteral("S_TRD_SU"))->GetValue()));
    }
}

// Fills one row of the transfer layout, where both the issuing and the receiving side can come
// from the slip head or from the breakdown row. Repeated goods and warehouses are left blank on
// further breakdown rows.
void TFMQBPRNSSLIP::FillFrikae(TFDQuery* Q)
{
    for (TssQRLabel* l : FFriLabels)
        l->SetCaption(QString());
    const bool muko = Q->FieldByName(QStringLiteral("IS_MUKO"))->GetAsInteger() != 0;
    if (IsFirstRowOfSlip(Q)) {
        qlblFYmd->SetCaption(EraDateText(QStringLiteral("ze.zm.zd"), Q->FieldByName(QStringLiteral("TRD_YMD"))->GetAsInteger()));
        qlblFSlipNo->SetCaption(Q->FieldByName(QStringLiteral("SLIP_NO"))->GetAsString());
        qlblFTanto->SetCaption(muko ? kNsPrDeleted : Q->FieldByName(QStringLiteral("TANTO_NM"))->GetAsString());
        qlblFClss->SetCaption(muko ? QString() : Q->FieldByName(QStringLiteral("CLSS_NM"))->GetAsString());
    }
    TField* sokoNo = Q->FieldByName(QStringLiteral("SOKO_MEISAI_NO"));
    // True from the second breakdown row of a line on; null means the line has no breakdown.
    const bool further = !sokoNo->GetIsNull() && sokoNo->GetAsInteger() >= 2;
    // One side's warehouse: the head's when it names one, else the
    // breakdown row's.
    struct TSide {
        bool Has = false;
        bool FromHead = false;
        QString Code, Name;
    };
    auto sideOf = [&](const QString& Head, const QString& Row) {
        TSide s;
        const int head = Q->FieldByName(QStringLiteral("D_") + Head + QStringLiteral("CD"))->GetAsInteger();
        // A head code below 1 means the head names no warehouse for this side, so the breakdown
        // row decides.
        if (head >= 1) {
            s.Has = s.FromHead = true;
            s.Code = NsPrCode6(head);
            s.Name = Q->FieldByName(QStringLiteral("D_") + Head + QStringLiteral("NM"))->GetAsString();
        } else if (!Q->FieldByName(Row + QStringLiteral("CD"))->GetIsNull()) {
            s.Has = true;
            s.Code = NsPrCode6(Q->FieldByName(Row + QStringLiteral("CD"))->GetAsInteger());
            s.Name = Q->FieldByName(Row + QStringLiteral("NM"))->GetAsString();
        }
        return s;
    };
    const TSide fri = sideOf(QStringLiteral("FRI_SOKO_"), QStringLiteral("FRI_SOKO_"));
    const TSide uke = sideOf(QStringLiteral("UKE_SOKO_"), QStringLiteral("UKE_SOKO_"));
    if (!(further && (fri.Has || uke.Has))) {
        qlblFGoodsCD->SetCaption(Q->FieldByName(QStringLiteral("INP_GOODS_CD"))->GetAsString());
        qlblFGoodsNm->SetCaption(Q->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString());
        qlblFGoodsType->SetCaption(Q->FieldByName(QStringLiteral("GOODS_TYPE"))->GetAsString());
        qlblFGoodsUnit->SetCaption(Q->FieldByName(QStringLiteral("GOODS_UNIT"))->GetAsString());
        qlblFMeiOtln->SetCaption(Q->FieldByName(QStringLiteral("MEISAI_OTLN"))->GetAsString());
    }
    const QVariant lineSu = Q->FieldByName(QStringLiteral("M_TRD_SU"))->GetValue();
    const QVariant rowSu = Q->FieldByName(QStringLiteral("S_TRD_SU"))->GetValue();
    auto put = [&](const TSide& S, QString& Last, TssQRLabel* Cd, TssQRLabel* Nm, TssQRLabel* Su) {
        if (!S.Has)
            return;
        // Sending 30 from warehouse 1 to 2 (10) and 3 (20) prints 000001 with 30 and 000002 with
        // 10 on the first row, then 000003 with 20 alone on the second.
        if (further && S.Code == Last)
            return;
        Cd->SetCaption(S.Code);
        Nm->SetCaption(S.Name);
        // A warehouse named in the head stands for the whole line, so its first row shows the line
        // quantity; one from the breakdown shows its own share.
        Su->SetCaption(SuText(!further && S.FromHead ? lineSu : rowSu));
        Last = S.Code;
    };
    put(fri, FsFriCD, qlblFriCD, qlblFriNm, qlblFriSu);
    put(uke, FsUkeCD, qlblUkeCD, qlblUkeNm, qlblUkeSu);
}

// Counts a printed row of either band and notes a page break after the 24th. The break is skipped
// when nothing follows in the section, which avoids a blank last page; a following section asks
// for its own page in qrpBaseNeedData.
void TFMQBPRNSSLIP::CountRow(bool RowsRemain)
{
    if (++FRowCount >= kNsPrRowsPerPage) {
        FRowCount = 0;
        if (RowsRemain) {
            FNewPageDue = true;
            FDuePage = qrpBase->PageNumber();
        }
    }
}

// Advances the query and finds out whether the slip just ended. Outline and slip id are read
// before Next, since afterwards the cursor is on another row or past the end. Rows of a slip must
// arrive together, because a change of id is taken as its end.
void TFMQBPRNSSLIP::qbndDetailAfterPrint()
{
    TFDQuery* q = Rows();
    ++DetailRows;
    FsDenOtln = q->FieldByName(QStringLiteral("DENPYO_OTLN"))->GetAsString();
    const QString id = q->FieldByName(QStringLiteral("D_DENPYO_ID"))->GetAsString();
    q->Next();
    // The end test comes first so that no field is read past the last row.
    FbSubPrt = q->Eof() || q->FieldByName(QStringLiteral("D_DENPYO_ID"))->GetAsString() != id;
    // The slip's outline row always follows its last detail row.
    CountRow(true);
}

// Prints the outline only after the last row of a slip. When it declines, a pending page break is
// left untouched for the next detail row.
void TFMQBPRNSSLIP::qbndChildBeforePrint(bool& PrintBand)
{
    if (!FbSubPrt) {
        PrintBand = false;
        return;
    }
    if (FNewPageDue) {
        FNewPageDue = false;
        if (qrpBase->PageNumber() == FDuePage)
            qrpBase->NewPage();
    }
    // Uses the text saved by qbndDetailAfterPrint, as the cursor already stands on the next slip
    // or at the end.
    qlblDenOtln->SetCaption(FsDenOtln);
}

void TFMQBPRNSSLIP::qbndChildAfterPrint(bool Printed)
{
    if (!Printed)
        return;
    ++OutlineRows;
    TFDQuery* q = Rows();
    // The cursor is already beyond this slip, so not being at the end means another slip of the
    // section follows.
    CountRow(q && !q->Eof());
    // Closes the slip, so the outline cannot print again until a later detail row sets the flag.
    FbSubPrt = false;
}
