/*
 * Turns the correction or deletion history into pages of two-line rows and prints them. Execute
 * picks the list, sets the titles and closing texts, has Plan build Pages and then starts the
 * engine. Plan copies the closing texts into its last row, so they must be set before it runs. The
 * constructor hands Pages, the two row cursors and the cells to WirePlannedRows, and
 * qrpBaseBeforePrint resets the cursors so that one plan can be run more than once. A cancel
 * travels back to the caller through wKey.
 */
#include "inquiry/QBPRTEISAKU.h"
#include "inquiry/QBPRPlannedRows.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "inquiry/QBSTTeiSaku.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

#include <QDate>

namespace {

// The header's vertical rules start at 186 and are 23 high, so they end at 186 + 23 = 209, the
// foot of the band, and meet the rules of the first row.
constexpr int kTsHeadH = 209;
// Holds two text lines of 11 that start at 1 and 12; the second ends at 23, inside the 24.
constexpr int kTsRowH = 24;

constexpr TAlignment kTsL = TAlignment::taLeftJustify;
constexpr TAlignment kTsR = TAlignment::taRightJustify;
constexpr TAlignment kTsC = TAlignment::taCenter;

// Name is the key under which RowCells and Plan store the text of the cell, so a rename has to be
// made in both places. Line is 0 or 1, the upper or lower text line.
struct TTsCellDef {
    const char* Name;
    int Left, Line, Width;
    TAlignment Align;
    bool Tall = false; // two lines high
};

// The column groups: left edges from the frame's left to its right.
// date, correction date, slip number, kind/account, business kind,
// partner, outline, subtotal block, tax block, trade amount, input.
constexpr int kTsX[] = {56, 118, 170, 224, 326, 390, 606, 830, 1000, 1150, 1238, 1336};

// History cells keep 2 units clear of the column edges: YMD starts at 56 + 2 = 58 and is 118 - 56
// - 4 = 58 wide. The closing row's cells lie on the same band over the others (K_CAP sits exactly
// on PARTNER), so one row must fill only one of the two groups.
const TTsCellDef kTsCells[] = {
    {"YMD", 58, 0, 58, kTsC}, {"MARK", 58, 1, 58, kTsC}, {"UPDDEL", 120, 0, 48, kTsC}, {"SLIPNO", 172, 0, 50, kTsL},
    {"KIND", 226, 0, 98, kTsL}, {"BANK", 226, 1, 98, kTsL}, {"BIZ", 328, 0, 60, kTsL},
    {"PARTNER", 392, 0, 212, kTsL, true}, {"OTLN", 608, 0, 220, kTsL, true},
    {"CAPA", 832, 0, 60, kTsL}, {"AMTA", 892, 0, 104, kTsR}, {"CAPB", 832, 1, 60, kTsL}, {"AMTB", 892, 1, 104, kTsR},
    {"CAPC", 1002, 0, 44, kTsL}, {"AMTC", 1046, 0, 100, kTsR}, {"CAPD", 1002, 1, 44, kTsL},
    {"AMTD", 1046, 1, 100, kTsR}, {"GAK", 1152, 0, 84, kTsR}, {"RNO", 1240, 0, 94, kTsR},
    // the closing row
    {"K_STARS", 58, 0, 160, kTsL}, {"K_CAP", 392, 0, 212, kTsC}, {"K_CNT", 608, 0, 120, kTsL},
    {"K_LINE", 58, 1, 1276, kTsL},
};

QString TsComma(const Currency& V)
{
    return FormatFloat(QStringLiteral("#,0"), V.ToDouble());
}

// A number that is no calendar day gives an empty text: 0, the open-end mark -1, or 20240230.
// Callers can therefore pass an unset date without testing it.
QString TsWareki(const QString& Pattern, int Ymd)
{
    if (!QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    return FormatWareki(Pattern, YmdToDate(Ymd));
}

QString TsPrMark(int K)
{
    const QString m = TDMQBSTTeiSaku::MarkOf(K);
    return m.isEmpty() ? QString() : QStringLiteral("(") + m + QStringLiteral(")");
}

} // namespace

TFMQBPRTEISAKU::TFMQBPRTEISAKU(TComponent* AOwner) : TFMQBPR_015(AOwner)
{
    SetName(QStringLiteral("FMQBPRTEISAKU"));
    SizeBand96(PageHeaderBand1, 1376, kTsHeadH);
    TssQRBand* h = PageHeaderBand1;
    qlbPeriod = MakeLabel(h, QStringLiteral("qlbPeriod"), QString(), 440, 150, 500, 14, 9, kTsC);
    // Column headings: two lines where a slash stands.
    auto head = [&](int Col, int Line, const QString& Text, int Span = 1) {
        // Column 7, for example, gives left 830 + 2 = 832 and width 1000 - 830 - 4 = 166.
        const int left = kTsX[Col] + 2, width = kTsX[Col + Span] - kTsX[Col] - 4;
        TssQRLabel* l = MakeLabel(h, QStringLiteral("qlbHead%1").arg(FHeadings.size()), Text, left, 187 + Line * 11,
                                  width, 10, 7, kTsC);
        FHeadings.push_back(l);
        return l;
    };
    head(0, 0, QStringLiteral("取引日"));
    qlbDateHead = head(1, 0, QStringLiteral("訂正日"));
    head(2, 0, QStringLiteral("伝　番"));
    head(3, 0, QStringLiteral("伝票種類"));
    head(3, 1, QStringLiteral("口　　座　　名"));
    qlbBizHead = head(4, 0, QStringLiteral("／事業区分"));
    qlbPartnerHead = head(5, 0, QStringLiteral("得   意   先   名"));
    head(6, 0, QStringLiteral("摘　　　　　　要"));
    qlbSubHead = head(7, 0, QStringLiteral("小　計"));
    // Must directly follow qlbSubHead in FHeadings: Execute finds this label as the entry after
    // that one when it changes the caption for the purchase side.
    FHeadings.push_back(MakeLabel(h, QStringLiteral("qlbSubHead2"), QStringLiteral("入金額"), kTsX[7] + 2, 198,
                                  kTsX[8] - kTsX[7] - 4, 10, 7, kTsC));
    head(8, 0, QStringLiteral("消費税等"));
    head(8, 1, QStringLiteral("振込料"));
    head(9, 0, QStringLiteral("取　引　金　額"));
    head(10, 0, QStringLiteral("入力番号"));
    head(10, 1, QStringLiteral("入力日"));
    // Runs over the inner edges only, index 1 to 10 of the 12; the outer edges at 56 and 1336 get
    // no rule here.
    for (size_t i = 1; i + 1 < std::size(kTsX); ++i)
        MakeShape(h, QStringLiteral("hRule%1").arg(i), TssQRShapeType::qrsVertLine, kTsX[i], 186, 1, 23);

    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndTeiSaku"), 1376, kTsRowH);
    for (const TTsCellDef& d : kTsCells) {
        const QString name = QString::fromLatin1(d.Name);
        TssQRLabel* l = MakeLabel(qbndDetail, QStringLiteral("qlb") + name, QString(), d.Left, 1 + d.Line * 11,
                                  d.Width, d.Tall ? 22 : 11, 7, d.Align);
        FCells.push_back({name, l});
    }
    for (size_t i = 1; i + 1 < std::size(kTsX); ++i)
        MakeShape(qbndDetail, QStringLiteral("dRule%1").arg(i), TssQRShapeType::qrsVertLine, kTsX[i], 0, 1, kTsRowH);

    // Pages is still empty at this point. Plan later clears and refills this same list instead of
    // putting another in its place.
    WirePlannedRows(qrpBase, qbndDetail, Pages, FPageIdx, FRowIdx, FCells);
}

TFMQBPRTEISAKU::~TFMQBPRTEISAKU()
{
    DoDestroy();
    // Taken off so that no request for a row can reach the plan and the cells once they are
    // destroyed.
    qrpBase->OnNeedData = nullptr;
}

// Works from the record alone. A separator gives an empty hash, but Plan still adds its row, so it
// takes up one of the 28 places on the page.
QHash<QString, QString> TFMQBPRTEISAKU::RowCells(const TTeiSaku_Rec& R)
{
    QHash<QString, QString> c;
    if (R.DispKbn == 0)
        return c;
    c.insert(QStringLiteral("YMD"), R.TRD_YMD == 0 ? QString() : TsWareki(QStringLiteral("ze.zm.zd"), R.TRD_YMD));
    c.insert(QStringLiteral("MARK"), TsPrMark(R.KND_UPD_DEL));
    c.insert(QStringLiteral("UPDDEL"), R.UPD_DEL_YMD == 0 ? QString() : TsWareki(QStringLiteral("eemmdd"), R.UPD_DEL_YMD));
    c.insert(QStringLiteral("SLIPNO"), R.SLIP_NO);
    c.insert(QStringLiteral("KIND"), R.DispKind);
    c.insert(QStringLiteral("BANK"), R.BANK_NM);
    QString nm, snm1, snm2;
    // A business kind below 1, or one the master does not find, leaves the cell out, slash
    // included.
    if (R.KIND >= 1 && DMQB_MASTER && DMQB_MASTER->GetName_KINDNAME(R.KIND, nm, snm1, snm2))
        c.insert(QStringLiteral("BIZ"), QStringLiteral("／") + snm1);
    c.insert(QStringLiteral("PARTNER"), TDMQBSTTeiSaku::PartnerText(R));
    c.insert(QStringLiteral("OTLN"), R.DENPYO_OTLN);
    // CAPA and CAPB are the upper and lower line of the subtotal column, CAPC and CAPD those of
    // the tax column. Each caption is filled together with its amount.
    auto block = [&c](const char* Cap, const char* Amt, const QString& Caption, const QString& Amount) {
        c.insert(QString::fromLatin1(Cap), Caption);
        c.insert(QString::fromLatin1(Amt), Amount);
    };
    // Tax already contained in the trade amount is set in parentheses, such as (1,234), to keep it
    // apart from tax added on top.
    const auto bracket = [](const Currency& V) { return QStringLiteral("(") + TsComma(V) + QStringLiteral(")"); };
    const int k = R.KND_DENPYO_INP;
    if (R.KND_REC == 5) {
        // A slip of the invoice's tax alone: no blocks.
    } else if (k == 4 || k == 8) {
        // Receipts and payments share one layout and differ in the caption. The transfer fee goes
        // to the tax column, and a zero fee prints neither caption nor amount.
        block("CAPA", "AMTA", k == 4 ? QStringLiteral("入金額") : QStringLiteral("支払額"), TsComma(R.RCV_PAY_GAK));
        if (R.FURIKOMI_GAK != Currency())
            block("CAPC", "AMTC", QStringLiteral("振込料"), TsComma(R.FURIKOMI_GAK));
    } else if (R.IS_NOHINJI_ARI || R.IS_SEIKYUJI_ARI || R.IS_HIKAZEI_ARI) {
        block("CAPA", "AMTA", QStringLiteral("外税取引"), TsComma(R.SOTO_TRD_GAK));
        block("CAPC", "AMTC", QStringLiteral("外税"), TsComma(R.SOTO_CMTX_GAK));
        if (R.IS_UTIZEI_ARI == 1) {
            block("CAPB", "AMTB", QStringLiteral("内税取引"), TsComma(R.UTI_TRD_GAK));
            block("CAPD", "AMTD", QStringLiteral("内税"), bracket(R.UTI_CMTX_GAK));
        }
    } else if (R.IS_UTIZEI_ARI) {
        // With tax-included trade alone, its block moves up to the first line; beside other trade
        // it stands on the second, in CAPB and CAPD.
        block("CAPA", "AMTA", QStringLiteral("内税取引"), TsComma(R.UTI_TRD_GAK));
        block("CAPC", "AMTC", QStringLiteral("内税"), bracket(R.UTI_CMTX_GAK));
    }
    c.insert(QStringLiteral("GAK"), TsComma(R.TRD_GAK));
    c.insert(QStringLiteral("RNO"), TDMQBSTTeiSaku::RnoText(R, true));
    return c;
}

// Rebuilds the whole plan: one row for each record, then the closing row, which goes through the
// same page count as the others.
void TFMQBPRTEISAKU::Plan(const QList<TTeiSaku_Rec>& List)
{
    Pages.clear();
    auto add = [this](TRow Row) {
        // A page is opened only when a row needs it. With 27 records the closing row is the 28th
        // on page 1; with 28 records it stands alone on page 2.
        if (Pages.isEmpty() || Pages.last().Rows.size() >= kRowsPerPage) {
            TPage p;
            p.PageNo = Pages.size() + 1;
            Pages << p;
        }
        Pages.last().Rows << std::move(Row);
    };
    for (const TTeiSaku_Rec& r : List) {
        TRow row;
        row.Cells = RowCells(r);
        add(row);
    }
    TRow k;
    k.Kind = qbndKei;
    k.Cells.insert(QStringLiteral("K_STARS"), QString(21, QLatin1Char('*')));
    k.Cells.insert(QStringLiteral("K_CAP"), stCaption);
    k.Cells.insert(QStringLiteral("K_CNT"), stCount);
    k.Cells.insert(QStringLiteral("K_LINE"), QString(127, QLatin1Char('*')));
    add(k);
}

// The two early returns come before anything is planned, so the Pages of an earlier run are left
// as they were.
Word TFMQBPRTEISAKU::Execute(const QString& pstKbn, const TLK_APIPDT& pLK_APIPDT, TDMQBSTTeiSaku* LK_DMQBSTTEISAKU)
{
    DoCreate();
    stKbn = pstKbn;
    LK_APIPDT = pLK_APIPDT;
    DMQBSTTEISAKU = LK_DMQBSTTEISAKU;
    wKey = 13;
    if (!DMQBSTTEISAKU)
        return 121;
    SetMenuString(DMQBSTTEISAKU->MenuString());
    const bool tei = stKbn == QLatin1String("TEI");
    const QList<TTeiSaku_Rec>& list = tei ? DMQBSTTEISAKU->TeiList : DMQBSTTEISAKU->SakuList;
    if (list.isEmpty())
        return 121;
    stTitle = tei ? QStringLiteral("訂正履歴一覧表") : QStringLiteral("削除履歴一覧表");
    qlbDateHead->SetCaption(tei ? QStringLiteral("訂正日") : QStringLiteral("削除日"));
    stCaption = tei ? QStringLiteral("訂　正　履　歴") : QStringLiteral("削　除　履　歴");
    stCount = QString::number(tei ? DMQBSTTEISAKU->TeiCnt : DMQBSTTEISAKU->SakuCnt) + QStringLiteral(" 件");
    // The header date: the period's end, or the last processing date when
    // the end is open.
    dtLastYMD = LK_APIPDT.Ed_Trd_YMD;
    // If the date is still -1 after this because there is no control data, the header date prints
    // blank.
    if (dtLastYMD == -1 && DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        dtLastYMD = DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"));
    }
    // Any menu but "SI" counts as the sales side. The purchase side has no business kind heading
    // and names suppliers and payments instead.
    const bool ur = QBFixedText(LK_APIPDT.Menu) != QLatin1String("SI");
    qlbBizHead->SetCaption(ur ? QStringLiteral("／事業区分") : QString());
    qlbPartnerHead->SetCaption(ur ? QStringLiteral("得   意   先   名") : QStringLiteral("仕   入   先   名"));
    FHeadings[size_t(std::find(FHeadings.begin(), FHeadings.end(), qlbSubHead) - FHeadings.begin()) + 1]->SetCaption(
        ur ? QStringLiteral("入金額") : QStringLiteral("支払額"));
    Plan(list);
    SetReportTitle(stTitle);
    SetCaption(stTitle);
    qlaTitle->SetCaption(stTitle);
    if (!PrintReport())
        wKey = 3;
    return wKey;
}

// An open end is left out but the wave dash stays: a start alone gives the date and the dash, an
// end alone the dash and the date. With both open the text is a single blank.
QString TFMQBPRTEISAKU::PeriodText() const
{
    const int st = LK_APIPDT.St_Trd_YMD, ed = LK_APIPDT.Ed_Trd_YMD;
    const QString fmt = QStringLiteral("gggze\"年\"zm\"月\"zd\"日\"");
    QString s = QStringLiteral(" ");
    if (st != -1)
        s += TsWareki(fmt, st);
    if (st != -1 || ed != -1)
        s += QStringLiteral(" ～ ");
    if (ed != -1)
        s += TsWareki(fmt, ed);
    return s;
}

void TFMQBPRTEISAKU::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_015::qrpBaseBeforePrint(Sender, PrintReport);
    // Every run (a preview, then the print) starts from the first row.
    FPageIdx = -1;
    FRowIdx = -1;
    FHeaderPage = -1;
    qlaDate->SetCaption(TsWareki(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), dtLastYMD));
    qlbPeriod->SetCaption(PeriodText());
}

// Execute returns wKey after the run, so setting it here is how a cancel during printing reaches
// the caller as 3.
void TFMQBPRTEISAKU::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_015::qrpBaseCancelPrint(Sender);
    wKey = 3;
}

void TFMQBPRTEISAKU::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_015::PageHeaderBand1BeforePrint(Sender, PrintBand);
    // Counted apart from the row cursors. It starts at -1, so the first header lands on index 0,
    // and the bounds test below keeps an extra header from reading past the plan.
    ++FHeaderPage;
    qlaTitle->SetCaption(stTitle);
    if (FHeaderPage >= 0 && FHeaderPage < Pages.size())
        qlaPageCnt->SetCaption(QString::number(Pages.at(FHeaderPage).PageNo));
}
