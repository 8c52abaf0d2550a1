/*
 * Prints the journal entries with the slips each was made from. Execute turns the two lists of the
 * data module into a flat plan of rows by FeedPlan, which also decides the page breaks; the report
 * then walks that plan with FRow. For each row one of two child bands is given height and filled,
 * the other is shrunk to nothing. The plan holds indices into the lists, so the module must stay
 * alive and its lists unchanged until printing ends. The heading texts at the top serve as free
 * helpers with no form needed.
 */
#include "links/QBPRKWSLIP.h"

#include "links/QBSTKWSLIP.h"
#include "platform/vcl/FormatFloat.h"
#include "report/QBPRGroupPage.h"
#include "shell/QBCommon.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QDate>

namespace {

// The height of one line. A journal takes two and a slip one, the same numbers FeedPlan counts
// with; band heights and plan must agree or the page breaks drift.
constexpr int kKwLineH = 19;
constexpr int kKwWidth = 971;
const auto kKwL = TAlignment::taLeftJustify;
const auto kKwR = TAlignment::taRightJustify;
const auto kKwC = TAlignment::taCenter;

QString KwMonthDay(int Ymd)
{
    return KwEraText(QStringLiteral("zm'.'zd"), Ymd);
}

} // namespace

// ---- shared heading ------------------------------------------------------------------

QString KwEraText(const QString& Pattern, int Ymd)
{
    // Splits the number into year, month and day: 20240405 gives 2024, 4 and 5. Zero, negative
    // numbers and impossible dates such as 20240230 give an empty text.
    if (Ymd <= 0 || !QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    // A real date can still fail in the era conversion; it then prints as blank instead of
    // stopping the whole list.
    try {
        return FormatWareki(Pattern, YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

QString KwCheckListSubTitle2()
{
    return ApplyEditionName(QStringLiteral("(ＱＢ２より出力)"));
}

QString KwCheckListPrintDate(TDateTime Day)
{
    return FormatWareki(QStringLiteral("e'.'m'.'d"), Day);
}

QString KwCheckListPrintTime()
{
    QString t = FormatWareki(QStringLiteral("hh':'nn"), GetPcTime());
    // The leading zero becomes a blank so the text keeps its length: 09:05 prints as "( 9:05)".
    if (t.startsWith(QLatin1Char('0')))
        t[0] = QLatin1Char(' ');
    return QStringLiteral("(") + t + QStringLiteral(")");
}

QString KwCheckListTaxText(double Value)
{
    // The amount is set to the right in 14 characters, so that the brackets line up: 1234 becomes
    // "1,234" behind nine blanks. Eleven digits with their three commas just fill the field.
    return QStringLiteral("（%1 ）").arg(FormatFloat(QStringLiteral("#,0"), Value).left(14), 14);
}

bool KwAllTradeKindsPosted(const TDMQBSTKWSLIP& DM)
{
    // A single zero among the six flags makes this false, and the list then carries the note about
    // kinds that are not posted.
    const TKW_RENDO& r = DM.recRendo;
    return r.QB_KND_UR_CAS != 0 && r.QB_KND_UR_URK != 0 && r.QB_KND_UR_RCV != 0 && r.QB_KND_SI_CAS != 0 &&
           r.QB_KND_SI_KAK != 0 && r.QB_KND_SI_PAY != 0;
}

TFMQBPRKWListBase::TFMQBPRKWListBase(TComponent* AOwner) : TFMQBPR_032(AOwner)
{
    // The ruled lines of the base form are hidden because the list draws its own frame and row
    // lines.
    for (TssQRShape* s : Rules)
        ShowPrintable(s, false);
    qlbSubTitle1 = MakeLabel(PageHeaderBand1, QStringLiteral("qlbSubTitle1"), QString(), 66, 60, 280, 14, 9, kKwL);
    qlbSubTitle2 = MakeLabel(PageHeaderBand1, QStringLiteral("qlbSubTitle2"), QString(), 357, 134, 241, 14, 9, kKwC);
    qlbTime = MakeLabel(PageHeaderBand1, QStringLiteral("qlbTime"), QString(), 861, 150, 80, 14, 9, kKwL);
}

// Called at the start of a print run, so date and time are those of the run and not of the form's
// creation.
void TFMQBPRKWListBase::FillListHead(const QString& SubTitle1)
{
    qlbSubTitle1->SetCaption(ApplyEditionName(SubTitle1));
    qlbSubTitle2->SetCaption(KwCheckListSubTitle2());
    qlaDate->SetCaption(KwCheckListPrintDate(GetPcDate()));
    qlbTime->SetCaption(KwCheckListPrintTime());
}

// ---- the journal list ------------------------------------------------------------------

TFMQBPRKWSLIP::TFMQBPRKWSLIP(TComponent* AOwner) : TFMQBPRKWListBase(AOwner)
{
    SetName(QStringLiteral("FMQBPRKWSLIP"));
    qlbPeriod = MakeLabel(PageHeaderBand1, QStringLiteral("qlbPeriod"), QString(), 66, 160, 400, 14, 9, kKwL);
    qlbNote1 = MakeLabel(PageFooterBand1, QStringLiteral("qlbNote1"), QString(), 140, 22, 780, 13, 8, kKwL);
    qlbNote2 = MakeLabel(PageFooterBand1, QStringLiteral("qlbNote2"), QString(), 140, 38, 780, 13, 8, kKwL);

    qbndColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qbndColHead"), kKwWidth, 2 * kKwLineH + 2);
    // The frame has the full height of the heading band, 2 * 19 + 2 = 40, and starts at the same
    // left edge and width as the line above each journal.
    MakeShape(qbndColHead, QStringLiteral("hFrame"), TssQRShapeType::qrsRectangle, 65, 0, 865, 2 * kKwLineH + 2);
    struct THead {
        const char* Text;
        int Left, Top, Width;
    };
    const THead heads[] = {{"年 月", 68, 2, 38},           {"部 門", 108, 2, 30},
                           {"借 方 科 目  ( ｺｰﾄﾞ )", 140, 2, 170}, {"口　座　名", 140, 21, 170},
                           {"貸 方 科 目  ( ｺｰﾄﾞ )", 312, 2, 170}, {"口　座　名", 312, 21, 170},
                           {"税区分", 484, 2, 50},         {"税　率", 536, 2, 46},
                           {"取 引 金 額", 584, 2, 100},   {"（内､消費税等）", 584, 21, 100},
                           {"取　引　先　名", 688, 2, 240}, {"元　帳　摘　要", 688, 21, 240}};
    int n = 0;
    for (const THead& h : heads)
        MakeLabel(qbndColHead, QStringLiteral("h%1").arg(n++), QString::fromUtf8(h.Text), h.Left, h.Top, h.Width, 14, 8, kKwC);

    // The detail band has no height of its own. It is the band the report feeds, and the journal
    // band and the slip band hang below it as a chain of children. Each child is fetched only
    // after SetHasChild(true) on its parent.
    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), kKwWidth, 0);
    qbndDetail->SetHasChild(true);
    qbndSiwak = dynamic_cast<TssQRChildBand*>(qbndDetail->ChildBand());
    qbndSiwak->SetName(QStringLiteral("qbndSiwak"));
    SizeBand96(qbndSiwak, kKwWidth, 2 * kKwLineH);
    MakeShape(qbndSiwak, QStringLiteral("sTop"), TssQRShapeType::qrsHorLine, 65, 0, 865, 1);
    // The names given here are the keys under which Set finds the labels later. The second line of
    // a journal lies one line height lower: 3 + 19 = 22.
    Item(qbndSiwak, QStringLiteral("KeijoYmd"), 68, 3, 38, kKwC);
    Item(qbndSiwak, QStringLiteral("Mark"), 68, 22, 20, kKwL);
    Item(qbndSiwak, QStringLiteral("Bumon"), 108, 3, 30, kKwC);
    Item(qbndSiwak, QStringLiteral("DcItem"), 140, 3, 170, kKwL);
    Item(qbndSiwak, QStringLiteral("DcKouza"), 140, 22, 170, kKwL, 7);
    Item(qbndSiwak, QStringLiteral("CcItem"), 312, 3, 170, kKwL);
    Item(qbndSiwak, QStringLiteral("CcKouza"), 312, 22, 170, kKwL, 7);
    Item(qbndSiwak, QStringLiteral("WTax"), 484, 3, 50, kKwC);
    Item(qbndSiwak, QStringLiteral("Rate"), 536, 3, 46, kKwR);
    Item(qbndSiwak, QStringLiteral("Gaku"), 584, 3, 100, kKwR);
    Item(qbndSiwak, QStringLiteral("Zei"), 584, 22, 100, kKwR);
    Item(qbndSiwak, QStringLiteral("ToriNm"), 688, 3, 240, kKwL);
    Item(qbndSiwak, QStringLiteral("Tekiyo"), 688, 22, 240, kKwL, 7);

    qbndSiwak->SetHasChild(true);
    qbndDenpyo = dynamic_cast<TssQRChildBand*>(qbndSiwak->ChildBand());
    qbndDenpyo->SetName(QStringLiteral("qbndDenpyo"));
    SizeBand96(qbndDenpyo, kKwWidth, kKwLineH);
    // Wider than a month and day need, reaching over the next item, because the closing text is
    // printed in it too; the other items are blank on that row.
    Item(qbndDenpyo, QStringLiteral("dYmd"), 68, 3, 120, kKwL, 7);
    Item(qbndDenpyo, QStringLiteral("dClss"), 108, 3, 30, kKwC, 7);
    Item(qbndDenpyo, QStringLiteral("dSlipNo"), 140, 3, 62, kKwL, 7);
    Item(qbndDenpyo, QStringLiteral("dTrdNm"), 204, 3, 106, kKwL, 7);
    Item(qbndDenpyo, QStringLiteral("dWide"), 312, 3, 270, kKwL, 7);
    Item(qbndDenpyo, QStringLiteral("dGaku"), 584, 3, 100, kKwR, 7);
    Item(qbndDenpyo, QStringLiteral("dZei"), 688, 3, 110, kKwL, 7);

    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        // FRow starts at -1, so the first call lands on row 0. The row kind is settled here,
        // before the bands are laid out.
        ++FRow;
        MoreData = FRow < FPlan.size();
        if (!MoreData)
            return;
        const TKwListRow& r = FPlan.at(FRow);
        bSiwak = r.RowKind == TKwListRow::Journal;
        bDenpyo = !bSiwak;
        // Only the band of the record takes room on the page.
        SizeBand96(qbndSiwak, kKwWidth, bSiwak ? 2 * kKwLineH : 0);
        SizeBand96(qbndDenpyo, kKwWidth, bDenpyo ? kKwLineH : 0);
    };
    qbndDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        // The band itself is not printed; its handler serves to start the new page before the
        // children of the row are placed. The test for FRow above 0 keeps an empty page from
        // coming before the first row.
        PrintBand = false;
        if (FRow >= 0 && FRow < FPlan.size() && FPlan.at(FRow).NewPage && FRow > 0)
            StartPageWithColumnHeads(qrpBase);
    };
    qbndSiwak->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = bSiwak;
        if (!bSiwak)
            return;
        const TKwListRow& r = FPlan.at(FRow);
        // The plan's index points into the list of journals for this kind of row and into the list
        // of slips for the other.
        FillSiwak(FDM->lstSiwak->Item<TKW_SLIP>(r.Index));
    };
    qbndDenpyo->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = bDenpyo;
        if (!bDenpyo)
            return;
        // Captions persist from one row to the next, so all seven are emptied first. A filler row
        // of the kind EmptySlip needs nothing more than that.
        for (const char* n : {"dYmd", "dClss", "dSlipNo", "dTrdNm", "dWide", "dGaku", "dZei"})
            Set(QString::fromLatin1(n), QString());
        const TKwListRow& r = FPlan.at(FRow);
        if (r.RowKind == TKwListRow::Closing)
            Set(QStringLiteral("dYmd"), QStringLiteral("－ 以 下 余 白 －"));
        else if (r.RowKind == TKwListRow::Slip) {
            const TKW_DENPYO& d = FDM->lstDenpyo->Item<TKW_DENPYO>(r.Index);
            // The journal is searched by number for each slip; FillDenpyo copes with a null
            // result.
            FillDenpyo(d, JournalOf(d.SIWAK_NO));
        }
    };
}

TFMQBPRKWSLIP::~TFMQBPRKWSLIP()
{
    DoDestroy();
    // The handler captures this form and must not outlive it on the report.
    qrpBase->OnNeedData = nullptr;
}

TssQRLabel* TFMQBPRKWSLIP::Item(TssQRControl* Band, const QString& Name, int Left, int Top, int Width, TAlignment A, int Size)
{
    TssQRLabel* l = MakeLabel(Band, QStringLiteral("qlb") + Name, QString(), Left, Top, Width, 14, Size, A);
    FItems.insert(Name, l);
    return l;
}

void TFMQBPRKWSLIP::Set(const QString& Name, const QString& Text)
{
    // A name that Item has not registered is ignored without a message, so a misspelt name shows
    // up only as a text missing from the print.
    if (TssQRLabel* l = FItems.value(Name))
        l->SetCaption(Text);
}

// Linear search for the first journal with this number. The pointer belongs to the list and holds
// only while the list is unchanged.
const TKW_SLIP* TFMQBPRKWSLIP::JournalOf(int SiwakNo) const
{
    for (int i = 0; i < FDM->lstSiwak->Count(); ++i) {
        const auto* s = static_cast<const TKW_SLIP*>(FDM->lstSiwak->ItemPtr(i));
        if (s->SIWAK_NO == SiwakNo)
            return s;
    }
    return nullptr;
}

// Lays out the rows in order: a journal, its slips, an empty slip row if their number is odd, then
// the next journal, and at the end a closing row. One journal with three slips gives Journal,
// Slip, Slip, Slip, EmptySlip, Closing. The slips of a journal must lie together in lstDenpyo, as
// following them stops at the first other number.
QList<TKwListRow> TFMQBPRKWSLIP::FeedPlan(const TDMQBSTKWSLIP& DM)
{
    QList<TKwListRow> plan;
    const TObj_List& siw = *DM.lstSiwak;
    const TObj_List& den = *DM.lstDenpyo;
    // denRec starts past the end, which stands for "no slip to follow" until a journal has been
    // placed.
    int siwRec = 0, denRec = den.Count(), denGyo = 0, siwakNo = 0, gyo = 0;
    bool open = false; // a journal is being followed by its slips
    bool newPage = false;
    // Counts the lines used on the page in gyo. A row that does not fit moves as a whole: with one
    // line left, a journal of two lines opens a new page and gyo becomes 2. The flag newPage
    // describes only the row just counted, so it must be read right after the call.
    auto addLines = [&](int Lines) {
        if (gyo + Lines > kLinesPerPage) {
            gyo = Lines;
            newPage = true;
        } else {
            gyo += Lines;
            newPage = false;
        }
    };
    for (;;) {
        // The steps are tried in this order on every pass: slips of the open journal first, then
        // the filler, then the next journal. A different order would tear slips away from their
        // journal.
        if (open && denRec < den.Count() && den.Item<TKW_DENPYO>(denRec).SIWAK_NO == siwakNo) {
            addLines(1);
            plan.push_back({TKwListRow::Slip, denRec, newPage});
            ++denRec;
            ++denGyo;
            continue;
        }
        // Fills an odd number of slip rows up to an even one, so a journal with its slips takes an
        // even number of lines. The increment below makes the count even, so the step is taken
        // once per journal.
        if (denGyo % 2 == 1) {
            addLines(1);
            plan.push_back({TKwListRow::EmptySlip, -1, newPage});
            ++denGyo;
            continue;
        }
        if (siwRec < siw.Count()) {
            siwakNo = siw.Item<TKW_SLIP>(siwRec).SIWAK_NO;
            addLines(2);
            plan.push_back({TKwListRow::Journal, siwRec, newPage});
            ++siwRec;
            // The slip count starts again for each journal. denRec goes back to the end value, and
            // when the search finds no slip it stays there, leaving open false.
            denGyo = 0;
            denRec = den.Count();
            for (int i = 0; i < den.Count(); ++i)
                if (den.Item<TKW_DENPYO>(i).SIWAK_NO == siwakNo) {
                    denRec = i;
                    break;
                }
            open = denRec < den.Count();
            continue;
        }
        // The closing text is added only where the last page has a line free. It is not counted
        // through addLines, since it must not start a page of its own.
        if (gyo < kLinesPerPage)
            plan.push_back({TKwListRow::Closing, -1, false});
        break;
    }
    return plan;
}

QString TFMQBPRKWSLIP::PeriodText(int TairyuYmd, int TrdYmd)
{
    // These two values give an empty period line. Otherwise each side is converted separately, and
    // a side without a valid date stays blank next to the "～".
    if (TairyuYmd == -1 || TrdYmd == 0)
        return QString();
    return QStringLiteral("期間：") + KwEraText(QStringLiteral("ze'.'zm'.'zd"), TairyuYmd) + QStringLiteral(" ～ ") +
           KwEraText(QStringLiteral("ze'.'zm'.'zd"), TrdYmd);
}

// Sets every item of the journal band on each call, with an empty text where nothing applies,
// because the labels still hold the previous journal.
void TFMQBPRKWSLIP::FillSiwak(const TKW_SLIP& S)
{
    const int sys = FDM->recRendo.KND_RENDO_SYSTEM;
    Set(QStringLiteral("KeijoYmd"), S.KEIJO_YMD <= 0 ? QString() : KwMonthDay(S.KEIJO_YMD));
    // Three digits with leading zeros, 5 as "005", and only where BUMON_SU is 1.
    Set(QStringLiteral("Bumon"), S.BUMON_SU == 1 ? QString::asprintf("%03d", S.BUMON_CD) : QString());
    Set(QStringLiteral("Mark"), S.KEIZYO_KBN == 0 ? QStringLiteral("*") : QString());
    Set(QStringLiteral("DcItem"), FixedToStr(S.DC_ITEM_NM) + QStringLiteral("(") + FixedToStr(S.DC_KCD) + FixedToStr(S.DC_HCD) +
                                      QStringLiteral(")"));
    Set(QStringLiteral("DcKouza"), FixedToStr(S.DC_KOUZA_NM));
    Set(QStringLiteral("CcItem"), FixedToStr(S.CC_ITEM_NM) + QStringLiteral("(") + FixedToStr(S.CC_KCD) + FixedToStr(S.CC_HCD) +
                                      QStringLiteral(")"));
    Set(QStringLiteral("CcKouza"), FixedToStr(S.CC_KOUZA_NM));
    const QString wtax = FixedToStr(S.WTAX);
    // A JIGYO_KBN above zero is added after a colon, so 3 appears as ":3" behind the tax text.
    Set(QStringLiteral("WTax"), S.JIGYO_KBN > 0 ? wtax + QStringLiteral(":") + QString::number(S.JIGYO_KBN) : wtax);
    // With QB_WTAX 2 the rate depends on the input kind: kind 5 prints it, kind 7 leaves it blank.
    const bool rate = S.QB_WTAX == 1 || (S.QB_WTAX == 2 && (S.KND_INP == 5 || S.KND_INP == 6 || S.KND_INP == 8));
    Set(QStringLiteral("Rate"), rate ? FormatRate(S.ZEI_RITU.ToDouble()).trimmed() + QStringLiteral("%") : QString());
    Set(QStringLiteral("Gaku"), FormatFloat(QStringLiteral("#,0"), S.TORI_GAKU.ToDouble()));
    // An entry without a taxable code gets no brackets at all, which keeps it apart from a taxable
    // one whose tax is 0.
    Set(QStringLiteral("Zei"), IsTaxableCode(S.QB_CMTXACC, wtax)
                                   ? QStringLiteral("（") + FormatFloat(QStringLiteral("#,0"), S.ZEI_GAKU.ToDouble()) + QStringLiteral("）")
                                   : QString());
    // Code 0 means no business partner and leaves the field blank. Code 123 is printed as
    // "(000123)", and as "(000123*)" when KWCHANGE_KBN is 1 under system 2; the first footer note
    // explains that asterisk.
    if (S.TORI_CD != 0) {
        const QString code = QString::asprintf("%06d", S.TORI_CD);
        const bool linked = S.KWCHANGE_KBN == 1 && sys == 2;
        Set(QStringLiteral("ToriNm"), FixedToStr(S.TORI_NAME) + QStringLiteral("(") + code +
                                          (linked ? QStringLiteral("*)") : QStringLiteral(")")));
    } else {
        Set(QStringLiteral("ToriNm"), QString());
    }
    Set(QStringLiteral("Tekiyo"), FixedToStr(S.TEKIYO));
}

// S is the journal the slip belongs to and may be null. Date and tax are then blank, and the
// customer is printed as for a journal without a partner.
void TFMQBPRKWSLIP::FillDenpyo(const TKW_DENPYO& D, const TKW_SLIP* S)
{
    // The empty value is -1 here, so a class code of 0 is printed as "000".
    Set(QStringLiteral("dClss"), D.CLSS_CD == -1 ? QString() : QString::asprintf("%03d", D.CLSS_CD));
    Set(QStringLiteral("dSlipNo"), FixedToStr(D.QB_SLIP_NO, 7));
    // The date printed is the slip's own, but it appears only if the journal has a posting date.
    Set(QStringLiteral("dYmd"), S && S->KEIJO_YMD > 0 ? KwMonthDay(D.TRD_YMD) : QString());
    Set(QStringLiteral("dTrdNm"), FixedToStr(D.TRD_NM, 13));
    Set(QStringLiteral("dGaku"), FormatFloat(QStringLiteral("#,0"), D.KW_TRD_GAK.ToDouble()));
    const QString wtax = S ? FixedToStr(S->WTAX) : QString();
    Set(QStringLiteral("dZei"), S && IsTaxableCode(S->QB_CMTXACC, wtax)
                                    ? QStringLiteral("（") + FormatFloat(QStringLiteral("#,0"), D.KW_CMTX_GAK.ToDouble()) +
                                          QStringLiteral("）")
                                    : QString());
    // When the journal already names its partner, the slip row has room for the outline of its
    // details; otherwise it names the customer. The limit of 33 is 41 less the 8 characters of a
    // six-digit code in brackets.
    if (S && S->TORI_CD != 0)
        Set(QStringLiteral("dWide"), FixedToStr(D.MEISAI_OTLN, 41));
    else
        Set(QStringLiteral("dWide"), FixedToStr(D.CSTM_NM, 33) + QStringLiteral("(") + QString::asprintf("%06d", D.CSTM_CD) +
                                         QStringLiteral(")"));
}

Word TFMQBPRKWSLIP::Execute(TDMQBSTKWSLIP* LK_DM)
{
    FDM = LK_DM;
    // 121 stays the answer when there is no module or no journal, and nothing is printed. After
    // PrintReport it is 13 for true and 3 for false.
    wKey = 121;
    if (!FDM || FDM->lstSiwak->Count() == 0)
        return wKey;
    const QString title = ApplyEditionName(QStringLiteral("ＱＢ２データの仕訳リスト"));
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    // The plan is made before printing starts, because the report's handlers only step through it.
    FPlan = FeedPlan(*FDM);
    FRow = -1;
    wKey = PrintReport() ? 13 : 3;
    return wKey;
}

void TFMQBPRKWSLIP::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPRKWListBase::qrpBaseBeforePrint(Sender, PrintReport);
    // Back before the first row, so that another run of the same report prints the plan from the
    // start.
    FRow = -1;
    iSiwRec = iDenRec = iDenGyo = iSiwakNo = iEOF = iGyo = 0;
    FillListHead(QStringLiteral("自動仕訳の確認リスト(QB2)"));
    // Reads FDM without a test; Execute has made sure of it before the report starts.
    qlbPeriod->SetCaption(PeriodText(FDM->recRendo.QB_TAIRYU_YMD, FDM->recRendo.QB_TRD_YMD));
    // The note explains the asterisk behind a partner code. FillSiwak sets that asterisk under
    // system 2 only, and the note asks for Edition 2 as well.
    qlbNote1->SetCaption(TLK_EXEINFO.Edition == 2 && FDM->recRendo.KND_RENDO_SYSTEM == 2
                             ? QStringLiteral("※取引先コードに「*」がついている仕訳は、ＫＷ２へ取引先コードが連動します。")
                             : QString());
    qlbNote2->SetCaption(KwAllTradeKindsPosted(*FDM) ? QString()
                                                     : QStringLiteral("（注）「＊」は、ＫＷ２に仕訳を計上しない取引区分です。"));
}
