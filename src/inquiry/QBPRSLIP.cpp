/*
 * Plans and prints a slip list in up to four sections, numbered 1 to 4: sales, receipts, purchases
 * and payments. Execute picks the sections from the request's flags, and PlanSection runs the
 * query for each one and turns its lines into rows in Pages, so the whole plan stands before
 * PrintReport starts. The printing handlers then only step through Pages: FPageIdx and FRowIdx
 * follow the detail rows and FHeaderPage follows the page headers. These positions move
 * independently, so each planned page has to fit on one sheet.
 */
#include "inquiry/QBPRSLIP.h"
#include "inquiry/QBPRPlannedRows.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "inquiry/QBSTSLIP.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QDate>

namespace {

// The rows sit on the ruled rows of the striped base: the first row
// starts under the heading's heavy line and each row is one of the base's
// 8 mm positions, 24 of them down to the closing line, every second one
// between the rules of a bar.
constexpr int kPrSlipHeadH = 185;
// 8 mm is about 30.2 units at 96 to the inch. With the header's 185, 24 rows end at 185 + 24 * 30
// = 905, so a change here shifts the rows against the ruled base.
constexpr int kPrSlipRowH = 30;
// The column headings: two lines inside the page frame, above its heavy line.
constexpr int kPrSlipHeadingTop = 151;
// The second heading line starts at 151 + 17 = 168 and its 14 high label ends at 182, just clear
// of the header's end at 185.
constexpr int kPrSlipHeadingLine = 17;

// Where one cell sits in the detail band. Line is 0 for the upper and 1 for the lower text line.
// Name is also the key under which a row stores the cell's text, so a name spelled differently in
// the planning code would never reach its label.
struct TPrSlipCellDef {
    const char* Name;
    int Left, Line, Width;
    TAlignment Align;
    bool Tall = false; // two lines high
};

constexpr TAlignment kAL = TAlignment::taLeftJustify;
constexpr TAlignment kAR = TAlignment::taRightJustify;
constexpr TAlignment kAC = TAlignment::taCenter;

// Every cell of the detail band; a row kind fills the cells it prints and
// leaves the others empty. The amounts set flush right in the last column
// end clear of the frame's heavy line at 1336.
const TPrSlipCellDef kPrSlipCells[] = {
    // head of a line (line 1), staff and department (lines 1 and 2)
    {"TRD_YMD", 58, 0, 62, kAL}, {"SLIP_NO", 122, 0, 54, kAL}, {"DSP_CSTM_CD", 178, 0, 52, kAL},
    {"CSTM_NM", 232, 0, 186, kAL, true}, {"TANTO_NM", 420, 0, 100, kAL}, {"CLSS_NM", 420, 1, 100, kAL},
    {"TRADE_NM", 522, 0, 110, kAL}, {"KIND", 522, 1, 110, kAL},
    // goods line
    {"GOODS_CD", 634, 0, 100, kAL}, {"GOODS_NM", 736, 0, 200, kAL}, {"GOODS_TYPE", 736, 1, 130, kAL},
    {"GOODS_UNIT", 868, 1, 68, kAL}, {"TRD_SU", 938, 0, 80, kAR}, {"TRD_PRC1", 1020, 0, 80, kAR},
    {"TRD_PRC2", 1020, 1, 80, kAR}, {"MEI_TRD_GAK", 1102, 0, 100, kAR}, {"KND_CMTX_SHIFT", 1102, 1, 100, kAC},
    {"MEISAI_OTLN", 1204, 0, 130, kAL}, {"CMTX_RIT", 1204, 1, 130, kAL},
    // slip total
    {"K_OTLN", 232, 0, 286, kAL}, {"SOTO_TRD_GAK", 520, 0, 196, kAL}, {"UTI_TRD_GAK", 520, 1, 196, kAL},
    {"SOTO_CMTX_GAK", 718, 0, 196, kAL}, {"UTI_CMTX_GAK", 718, 1, 196, kAL}, {"ARARI_GAK", 916, 0, 184, kAL},
    {"ARARI_RIT", 916, 1, 184, kAL}, {"KW_TRD_GAK", 1102, 0, 224, kAR},
    // receipts and payments
    {"M_OTLN", 634, 0, 400, kAL}, {"M_OTLN2", 634, 1, 300, kAL}, {"M_GAK", 1204, 0, 122, kAR},
    {"G_BANK", 634, 0, 150, kAL}, {"G_AMTCAP", 786, 0, 60, kAL}, {"G_AMT", 846, 0, 90, kAR}, {"G_FEECAP", 940, 0, 50, kAL},
    {"G_FEE", 990, 0, 80, kAR}, {"G_SETCAP", 1074, 0, 80, kAL}, {"G_SET", 1156, 0, 100, kAR},
    {"T_DUE", 634, 1, 196, kAL}, {"T_NO", 832, 1, 168, kAL}, {"T_STL", 1002, 1, 120, kAL},
    // section totals
    {"S_CAP", 634, 0, 150, kAL}, {"S_AMT", 786, 0, 150, kAR}, {"S_CNTCAP", 940, 0, 80, kAL}, {"S_CNT", 1020, 0, 90, kAR},
    {"S_DELCAP", 940, 1, 80, kAL}, {"S_DEL", 1020, 1, 90, kAR},
};

// Headings of the column blocks: cell, line, width, and the text by
// section (sales, receipts, purchases, payments).
struct TPrSlipHeadDef {
    // Several headings span more than one cell: the one at 634 is 302 wide and so ends at 936,
    // where GOODS_NM ends too. An empty text leaves the column without a heading in that section.
    int Left, Line, Width;
    const char* Text[4];
};
// The constructor makes the labels in this order and SetHeadings finds them again by index, so
// entries are matched by position only.
const TPrSlipHeadDef kPrSlipHeads[] = {
    {58, 0, 62, {"日　付", "日　付", "日　付", "日　付"}},
    {122, 0, 54, {"伝票番号", "", "伝票番号", ""}},
    {178, 0, 240, {"得　　意　　先　　名", "得　　意　　先　　名", "仕　　入　　先　　名", "仕　　入　　先　　名"}},
    {420, 0, 100, {"担当者名", "担当者名", "担当者名", "担当者名"}},
    {420, 1, 100, {"部門名", "部門名", "部門名", "部門名"}},
    {522, 0, 110, {"取引区分", "取引区分", "取引区分", "取引区分"}},
    {522, 1, 110, {"事業区分", "", "", ""}},
    {634, 0, 302, {"商　　　品　　　名", "伝　票　摘　要", "商　　　品　　　名", "伝　票　摘　要"}},
    {938, 0, 80, {"数　　量", "", "数　　量", ""}},
    {1020, 0, 80, {"売上単価", "", "仕入単価", ""}},
    {1020, 1, 80, {"仕入単価", "", "", ""}},
    {1102, 0, 100, {"金　　額", "", "金　　額", ""}},
    {1204, 0, 130, {"摘　　　　要", "　　　　入　金　額", "摘　　　　要", "　　　　支　払　額"}},
};

// Rounds to whole units with thousands separators; zero prints as 0, not as an empty cell.
QString PrSlipComma(double V)
{
    return FormatFloat(QStringLiteral("#,0"), V);
}

// Splits a yyyymmdd number: 20240305 gives 2024, 3 and 5. Numbers that are no real date, 0 and -1
// among them, give an empty text instead of reaching the era formatting.
QString PrSlipEraLong(int Ymd)
{
    if (!QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd));
}

} // namespace

// Builds the labels once; their captions stay empty here and are filled while printing. The detail
// band gets one label for every cell of every row kind, so a single band prints all kinds and the
// unused labels are blank.
TFMQBPRSLIP::TFMQBPRSLIP(TComponent* AOwner) : TFMQBPR_013(AOwner)
{
    SetName(QStringLiteral("FMQBPRSLIP"));
    // The base's page frame, heavy line, bars and closing line stay as the
    // base draws them.
    SizeBand96(PageHeaderBand1, 1376, kPrSlipHeadH);
    TssQRBand* h = PageHeaderBand1;
    qlbPeriod = MakeLabel(h, QStringLiteral("qlbPeriod"), QString(), 440, 108, 500, 14, 9, kAC);
    // The input user in the base's box at the left, the department after it.
    qlbUser = MakeLabel(h, QStringLiteral("qlbUser"), QString(), 70, 118, 280, 14, 9, kAL);
    qlbClss = MakeLabel(h, QStringLiteral("qlbClss"), QString(), 360, 118, 210, 14, 9, kAL);
    int i = 0;
    for (const TPrSlipHeadDef& d : kPrSlipHeads)
        FHeadings.push_back(MakeLabel(h, QStringLiteral("qlbHead%1").arg(i++), QString(), d.Left,
                                      kPrSlipHeadingTop + d.Line * kPrSlipHeadingLine, d.Width, 14, 8, kAC));

    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), 1376, kPrSlipRowH);
    for (const TPrSlipCellDef& d : kPrSlipCells) {
        const QString name = QString::fromLatin1(d.Name);
        TssQRLabel* l = MakeLabel(qbndDetail, QStringLiteral("qlb") + name, QString(), d.Left, 3 + d.Line * 12,
                                  d.Width, d.Tall ? 24 : 12, 7, d.Align);
        FCells.push_back({name, l});
    }

    // The handlers keep references to Pages, both positions and FCells, not copies. Pages may be
    // refilled between runs, but FCells should stay as built: the name numbers are cached in its
    // order and looked up again only when its size changes.
    WirePlannedRows(qrpBase, qbndDetail, Pages, FPageIdx, FRowIdx, FCells);
}

// The data handler refers to members that are destroyed right after this body, while the base part
// with the report still exists. Clearing it keeps the report from calling into them.
TFMQBPRSLIP::~TFMQBPRSLIP()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

QString TFMQBPRSLIP::SectionTitle(int Section)
{
    switch (Section) {
    case 1: return QStringLiteral("売上取引明細表");
    case 2: return QStringLiteral("入金取引明細表");
    case 3: return QStringLiteral("仕入取引明細表");
    case 4: return QStringLiteral("支払取引明細表");
    default: return QString();
    }
}

// Narrows the request to one section, in place. With Zyoken 0 the section switches on its own
// kinds and clears the other side's; otherwise the caller's choice between the two sales or the
// two purchase kinds is kept. Sections 1 and 2 then leave the purchase flags alone, so section 3
// still finds them as the caller set them.
void TFMQBPRSLIP::SetSectionFlags(TLK_APIPDT& R, int Section, int Zyoken)
{
    const bool all = Zyoken == 0;
    switch (Section) {
    case 1:
        if (all) {
            R.Is_Kakeuri = R.Is_Genuri = true;
            R.Is_Kakesi = R.Is_Gensi = R.Is_Siharai = false;
        }
        R.Is_Nyukin = false;
        StrToFixed(R.Menu, 2, QStringLiteral("UR"));
        break;
    case 2:
        if (all)
            R.Is_Kakesi = R.Is_Gensi = R.Is_Siharai = false;
        R.Is_Kakeuri = R.Is_Genuri = false;
        R.Is_Nyukin = true;
        StrToFixed(R.Menu, 2, QStringLiteral("UR"));
        break;
    case 3:
        if (all) {
            R.Is_Kakesi = R.Is_Gensi = true;
            R.Is_Kakeuri = R.Is_Genuri = R.Is_Nyukin = false;
        }
        R.Is_Siharai = false;
        StrToFixed(R.Menu, 2, QStringLiteral("SI"));
        break;
    case 4:
        if (all)
            R.Is_Kakeuri = R.Is_Genuri = R.Is_Nyukin = false;
        R.Is_Kakesi = R.Is_Gensi = false;
        R.Is_Siharai = true;
        StrToFixed(R.Menu, 2, QStringLiteral("SI"));
        break;
    default:
        break;
    }
}

// Returns 121 when there is nothing to print, 3 when printing fails or is cancelled, and otherwise
// wKey, which starts at 13. Without a data module no section is planned, which also ends in 121.
Word TFMQBPRSLIP::Execute(QString Lk_Title, int Lk_iZyoken, const TLK_APIPDT& pLK_APIPDT,
                          TFMQBSTSLIP* LK_FMQBSTSLIP)
{
    DoCreate();
    LK_APIPDT = pLK_APIPDT;
    FMQBSTSLIP = LK_FMQBSTSLIP;
    iZyoken = Lk_iZyoken;
    stTitle = Lk_Title;
    wKey = 13;
    bPrint = {};
    // Indexed by section number. The flags must be read here, before planning: SetSectionFlags
    // overwrites them, and section 1 with Zyoken 0, for example, clears Is_Siharai, which decides
    // section 4.
    bPrint[1] = LK_APIPDT.Is_Kakeuri || LK_APIPDT.Is_Genuri;
    bPrint[2] = LK_APIPDT.Is_Nyukin;
    bPrint[3] = LK_APIPDT.Is_Kakesi || LK_APIPDT.Is_Gensi;
    bPrint[4] = LK_APIPDT.Is_Siharai;
    if (FMQBSTSLIP) {
        SetMenuString(FMQBSTSLIP->MenuString());
        // PlanSection only appends to these id lists, so ids from an earlier run would otherwise
        // be carried into this one.
        FMQBSTSLIP->MoniIds.Clear();
        FMQBSTSLIP->ClearKeptDayLines();
    }
    Pages.clear();
    for (int s = 1; s <= 4; ++s)
        if (bPrint[s] && FMQBSTSLIP)
            PlanSection(s);
    if (Pages.isEmpty())
        return 121;
    // The first planned page names the report until the page headers take over and set the title
    // of their own section.
    stTitle = Pages.first().Title;
    SetReportTitle(stTitle);
    SetCaption(stTitle);
    if (!PrintReport())
        wKey = 3;
    return wKey;
}

// Slot 0 holds the goods slips and slot 1 the kinds 4 and 8, as CountSlip sorts them. Called for
// each section that has lines, so no section's totals include the one before.
void TFMQBPRSLIP::ResetTotals()
{
    for (int i = 0; i < 2; ++i) {
        iDenpyoCount[i] = iDelDenpyoCount[i] = 0;
        cTotalTrdGak[i] = Currency();
    }
}

// Counts the slip of the current line once, however many lines it has. Last carries the previous
// id between calls, so this relies on a slip's lines following one another.
void TFMQBPRSLIP::CountSlip(QString& Last, QStringList& Unmarked)
{
    TFDQuery* q = FMQBSTSLIP->qryMei;
    const QString id = q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
    if (id == Last)
        return;
    Last = id;
    const int kind = q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
    const int i = kind == 4 || kind == 8 ? 1 : 0;
    ++iDenpyoCount[i];
    // Collects the slips not yet marked as printed on the input monitor; deleted ones are
    // included.
    if (q->FieldByName(QStringLiteral("IS_PRT_MONI"))->GetAsInteger() == 0)
        Unmarked << id;
    // A deleted slip stays in the slip count but adds no amount. Slips of 1,000 and 500 and a
    // deleted one of 700 give 3 slips, 1 deleted and a total of 1,500.
    if (q->FieldByName(QStringLiteral("IS_MUKO"))->GetAsInteger() == 1)
        ++iDelDenpyoCount[i];
    else
        cTotalTrdGak[i] += q->FieldByName(QStringLiteral("KW_TRD_GAK"))->GetAsCurrency();
}

// Makes a row from the line the query stands on, so it must be called before moving on. With Goods
// false only the head cells are filled and the caller has to set Kind.
TFMQBPRSLIP::TRow TFMQBPRSLIP::LineRow(bool Goods)
{
    // The names are made once: a list plans a row for every line.
    static const QString head[] = {QStringLiteral("TRD_YMD"),  QStringLiteral("SLIP_NO"),  QStringLiteral("DSP_CSTM_CD"),
                                   QStringLiteral("CSTM_NM"),  QStringLiteral("TANTO_NM"), QStringLiteral("CLSS_NM"),
                                   QStringLiteral("TRADE_NM"), QStringLiteral("KIND"),     QStringLiteral("CMTX_RIT")};
    static const QString goods[] = {QStringLiteral("GOODS_CD"),    QStringLiteral("GOODS_NM"),
                                    QStringLiteral("TRD_SU"),      QStringLiteral("TRD_PRC1"),
                                    QStringLiteral("MEI_TRD_GAK"), QStringLiteral("MEISAI_OTLN"),
                                    QStringLiteral("GOODS_TYPE"),  QStringLiteral("GOODS_UNIT"),
                                    QStringLiteral("TRD_PRC2"),    QStringLiteral("KND_CMTX_SHIFT")};
    TRow r;
    TFMQBSTSLIP* d = FMQBSTSLIP;
    // An empty cell is not kept: it reads empty all the same, and most
    // lines of a slip leave the head's cells and several others empty.
    auto add = [&](const QString& F) {
        QString t = d->MeiText(F);
        if (!t.isEmpty())
            r.Cells.insert(F, t);
    };
    for (const QString& f : head)
        add(f);
    if (Goods) {
        r.Kind = qbndDtMei;
        for (const QString& f : goods)
            add(f);
    }
    return r;
}

// The row is complete at this point, so its spare room is given back before it is stored. A full
// page or a change of section opens a new page; page numbers start again from 1 in each section.
void TFMQBPRSLIP::AddRow(int Section, TRow Row)
{
    Row.Cells.squeeze();
    AddPlannedRow(Pages, Section, SectionTitle(Section), std::move(Row), kRowsPerPage);
}

void TFMQBPRSLIP::PlanSection(int Section)
{
    SetSectionFlags(LK_APIPDT, Section, iZyoken);
    FMQBSTSLIP->Execute2(LK_APIPDT);
    TFDQuery* q = FMQBSTSLIP->qryMei;
    // A section without lines adds neither a page nor a total row, which is how Pages can still be
    // empty after all sections.
    if (q->IsEmpty())
        return;
    // The slips of the section go to the input monitor's mark, and its
    // totals are counted, in the one pass that plans its rows: the list is
    // read forward, and reading it twice read and sorted it twice.
    QStringList& unmarked = Section <= 2 ? FMQBSTSLIP->MoniIds.Ur : FMQBSTSLIP->MoniIds.Si;
    ResetTotals();
    QString counted;
    const bool goods = Section == 1 || Section == 3;
    const bool sales = Section == 1 || Section == 2;
    auto field = [q](const char* N) { return q->FieldByName(QString::fromLatin1(N)); };
    // Every line passed on is offered to the daily totals of the run (kept
    // when the module keeps them).
    TFMQBSTSLIP* dm = FMQBSTSLIP;
    // The line is offered while it is still the current one, hence before Next. Every move through
    // the list in this method goes through here; a bare q->Next() would leave a line out of the
    // daily totals.
    auto next = [q, dm] {
        dm->KeepDayLine();
        q->Next();
    };
    if (goods) {
        // The outer loop takes one slip per turn and the inner loop its lines: a slip of three
        // lines normally gives four rows, the last being its total.
        while (!q->Eof()) {
            const QString id = field("DENPYO_ID")->GetAsString();
            bool ikkatu = false;
            // The total row shows the slip's head columns, the same on each
            // of its lines: it is made from the first.
            TRow total;
            // Filled before the inner loop, because afterwards the query already stands on the
            // next slip or at the end.
            total.Kind = qbndDtKei;
            total.Cells.insert(QStringLiteral("K_OTLN"), FMQBSTSLIP->MeiText(QStringLiteral("DENPYO_OTLN")));
            for (const char* f : {"SOTO_TRD_GAK", "SOTO_CMTX_GAK", "ARARI_GAK", "KW_TRD_GAK", "UTI_TRD_GAK",
                                  "UTI_CMTX_GAK", "ARARI_RIT"})
                total.Cells.insert(QString::fromLatin1(f), FMQBSTSLIP->MeiText(QString::fromLatin1(f)));
            while (!q->Eof() && field("DENPYO_ID")->GetAsString() == id) {
                CountSlip(counted, unmarked);
                // One such line anywhere in the slip is enough to drop the total row; the line
                // itself is still printed.
                if (field("KND_REC")->GetAsInteger() == 5)
                    ikkatu = true;
                AddRow(Section, LineRow(true));
                next();
            }
            // A slip whose tax is passed on at invoicing gets no total row.
            if (!ikkatu)
                AddRow(Section, total);
        }
    } else {
        // Each line becomes one row here, except that a bank transfer takes in the line following
        // it when that belongs to the same slip.
        while (!q->Eof()) {
            CountSlip(counted, unmarked);
            const int type = field("TRADE_TYPE")->GetAsInteger();
            TRow r = LineRow(false);
            r.Cells.insert(QStringLiteral("M_OTLN"), FMQBSTSLIP->MeiText(QStringLiteral("DENPYO_OTLN")));
            if (type == 402 || type == 802) {
                r.Kind = qbndDtGin;
                // G_BANK starts at the same place, 634 on the upper line, so the two texts would
                // print over each other. The slip's remark goes to M_OTLN2 on the lower line
                // instead.
                r.Cells.remove(QStringLiteral("M_OTLN"));
                r.Cells.insert(QStringLiteral("G_BANK"), FMQBSTSLIP->MeiText(QStringLiteral("BANK_NM")));
                r.Cells.insert(QStringLiteral("G_AMTCAP"), sales ? QStringLiteral("入金額") : QStringLiteral("支払額"));
                // The amount of this line alone, whereas G_SET below shows the slip's KW_TRD_GAK.
                r.Cells.insert(QStringLiteral("G_AMT"), PrSlipComma(field("MEI_TRD_GAK")->GetAsFloat()));
                r.Cells.insert(QStringLiteral("G_FEECAP"), QStringLiteral("振込料"));
                r.Cells.insert(QStringLiteral("G_SETCAP"), sales ? QStringLiteral("入金消込額") : QStringLiteral("支払消込額"));
                r.Cells.insert(QStringLiteral("G_SET"), FMQBSTSLIP->MeiText(QStringLiteral("KW_TRD_GAK")));
                r.Cells.insert(QStringLiteral("M_OTLN2"), FMQBSTSLIP->MeiText(QStringLiteral("DENPYO_OTLN")));
                const QString id = field("DENPYO_ID")->GetAsString();
                // Stays 0 when the transfer has no second line.
                QString fee = QStringLiteral("0");
                // All cells taken from the transfer line must be filled before this move. The fee
                // line needs no CountSlip, since its slip is already counted.
                next();
                // The next line of the same slip is its transfer fee.
                if (!q->Eof() && field("DENPYO_ID")->GetAsString() == id) {
                    fee = PrSlipComma(field("MEI_TRD_GAK")->GetAsFloat());
                    next();
                }
                r.Cells.insert(QStringLiteral("G_FEE"), fee);
                AddRow(Section, r);
                // The query has already moved past the lines used, so the move at the end of the
                // loop must be skipped.
                continue;
            }
            r.Cells.insert(QStringLiteral("M_GAK"), FMQBSTSLIP->MeiText(QStringLiteral("KW_TRD_GAK")));
            // Bills use the lower text line for due date, number and settlement; the remark and
            // amount stay on the upper one.
            if (type == 410 || type == 810) {
                r.Kind = qbndDtTeg;
                r.Cells.insert(QStringLiteral("T_DUE"), QStringLiteral("手形期日：") + FMQBSTSLIP->MeiText(QStringLiteral("DRFT_YMD")));
                r.Cells.insert(QStringLiteral("T_NO"), QStringLiteral("手形番号：") + FMQBSTSLIP->MeiText(QStringLiteral("DRFT_NO")));
                r.Cells.insert(QStringLiteral("T_STL"), QStringLiteral("決済内容：") + FMQBSTSLIP->MeiText(QStringLiteral("KND_STL")));
            } else {
                r.Kind = qbndDtKin;
            }
            AddRow(Section, r);
            next();
        }
    }
    // Picks the slot that CountSlip filled for this section; the other slot is not printed.
    const int i = goods ? 0 : 1;
    // Makes a total row from the section's counters, so it may run only after the last line. With
    // 12 slips, 2 of them deleted, it prints 12件 and （2件）: the deleted ones are part of the 12.
    auto totalRow = [&](TRowKind Kind, const QString& Caption) {
        TRow t;
        t.Kind = Kind;
        t.Cells.insert(QStringLiteral("S_CAP"), Caption);
        t.Cells.insert(QStringLiteral("S_AMT"), FormatFloat(QStringLiteral("#,##0"), cTotalTrdGak[i].ToDouble()));
        t.Cells.insert(QStringLiteral("S_CNTCAP"), QStringLiteral("伝票件数"));
        t.Cells.insert(QStringLiteral("S_CNT"), FormatFloat(QStringLiteral("#,##0件"), iDenpyoCount[i]));
        t.Cells.insert(QStringLiteral("S_DELCAP"), QStringLiteral("内、削除済"));
        t.Cells.insert(QStringLiteral("S_DEL"),
                       QStringLiteral("（") + FormatFloat(QStringLiteral("#,##0件"), iDelDenpyoCount[i]) +
                           QStringLiteral("）"));
        AddRow(Section, t);
    };
    // Receipts and payments close with two total rows showing the same figures under different
    // captions, goods sections with one.
    if (!goods)
        totalRow(qbndDtNyukinTotal, QStringLiteral("【合  計】"));
    totalRow(qbndDtTotal, QStringLiteral("【総 合 計】　"));
}

// The unprinted-only choice takes precedence over any dates. A bound of -1 means open.
QString TFMQBPRSLIP::PeriodText() const
{
    if (LK_APIPDT.Prt_Moni == 0)
        return QStringLiteral("未　印　刷　分");
    const QString st = LK_APIPDT.St_Trd_YMD != -1 ? PrSlipEraLong(LK_APIPDT.St_Trd_YMD) : QString();
    const QString ed = LK_APIPDT.Ed_Trd_YMD != -1 ? PrSlipEraLong(LK_APIPDT.Ed_Trd_YMD) : QString();
    if (!st.isEmpty() && !ed.isEmpty())
        return st + QStringLiteral("～") + ed;
    // At most one bound is left here, and it prints alone without the ～.
    return st + ed;
}

// Section counts from 1 and the texts from 0. A number outside 1 to 4 blanks the headings.
void TFMQBPRSLIP::SetHeadings(int Section)
{
    for (size_t i = 0; i < FHeadings.size(); ++i)
        FHeadings[i]->SetCaption(Section >= 1 && Section <= 4 ? QString::fromUtf8(kPrSlipHeads[i].Text[Section - 1])
                                                              : QString());
}

void TFMQBPRSLIP::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_013::qrpBaseBeforePrint(Sender, PrintReport);
    // -1 means before the first: the first data request moves to page 0, row 0, and the first
    // header to page 0. Without the reset another run would go on from where the last one stopped.
    FPageIdx = -1;
    FRowIdx = -1;
    FHeaderPage = -1;
    const int work = TLK_EXEINFO.WorkYmd;
    qlaDate->SetCaption(QDate(work / 10000, work / 100 % 100, work % 100).isValid()
                            ? FormatWareki(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), YmdToDate(work))
                            : QString());
    qlbPeriod->SetCaption(PeriodText());
    const QString user = QBFixedText(LK_APIPDT.User_ID);
    qlbUser->SetCaption(user.isEmpty() ? QString() : QStringLiteral("入力担当：") + user);
    QString clss;
    // -1 stands for no department and leaves the label empty. Otherwise the code prints with at
    // least three digits, 7 as (007), after a name that stays empty when there is no master
    // module.
    if (LK_APIPDT.Clss_CD != -1) {
        QString name;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_CLSSMSTR(LK_APIPDT.Clss_CD, name, false);
        clss = QStringLiteral("部門：") + name + QStringLiteral("(") + QString::asprintf("%.3d", LK_APIPDT.Clss_CD) +
               QStringLiteral(")");
    }
    qlbClss->SetCaption(clss);
}

// Makes Execute return 3 after a cancel even if PrintReport itself reports success.
void TFMQBPRSLIP::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_013::qrpBaseCancelPrint(Sender);
    wKey = 3;
}

void TFMQBPRSLIP::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_013::PageHeaderBand1BeforePrint(Sender, PrintBand);
    // Moves on by one planned page per printed header, so the header and the rows agree only while
    // each planned page fills exactly one sheet. Past the plan it yields null, and title and
    // headings stay as they were.
    if (const TPage* p = ShowPlannedPageHeader(this, Pages, FHeaderPage)) {
        stTitle = p->Title;
        SetHeadings(p->Section);
    }
}
