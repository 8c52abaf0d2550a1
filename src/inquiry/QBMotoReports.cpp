/*
 * Plans ledger pages in memory, prints them through report callbacks and records the issues
 * afterwards. RunMotoReport picks the report class, and Execute lets its Plan fill Pages, normally
 * through AddPartnerPages, before printing starts. While printing, OnNeedData moves a page and row
 * cursor through Pages, and the band handlers copy the texts found there into reused labels. The
 * page head keeps a cursor of its own, which the foot shares. The queue of issues is cleared
 * before planning and written after printing, so that order must be kept.
 */
#include "inquiry/QBMotoReports.h"

#include "inquiry/QBMBPRKENSAKU.h"
#include "inquiry/QBPRMOTOGOKEI.h"
#include "inquiry/QBPRMOTOMEISAI.h"
#include "inquiry/QBPRMOTOSOKATU.h"
#include "inquiry/QBPRMotoMeisai2.h"

#include "core/TDMQB_MASTER.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QDate>
#include <algorithm>
#include <memory>

namespace {

// Besides sizing the bands, these heights place the head's bottom rule and set the height of the
// ruled box, so a change here moves them together.
constexpr int kHeadH = 250;
constexpr int kFootH = 71;

// An unknown number of months gives an empty text instead of reading past the table.
QString MotoSight(int Sight)
{
    static const char16_t* const w[] = {u"当月", u"翌月", u"２か月後", u"３か月後", u"４か月後", u"５か月後", u"６か月後"};
    return Sight >= 0 && Sight <= 6 ? QString::fromUtf16(w[Sight]) : QString();
}

// Day 99 prints the End word. Other days are padded to two places, so 5 becomes a space and 5,
// which keeps the terms line aligned.
QString MotoDay(int Day, const QString& End)
{
    return Day == 99 ? End : QString::asprintf("%2d", Day);
}

} // namespace

QString MotoEra(const QString& Pattern, int Ymd)
{
    // Splits the number by decimal places: 20240315 gives 2024, 3 and 15. An impossible date such
    // as 20240230 makes an invalid QDate and ends as empty text.
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (Ymd <= 0 || !d.isValid())
        return QString();
    try {
        return FormatWareki(Pattern, EncodeDateChecked(d.year(), d.month(), d.day()));
    } catch (const std::exception&) {
        // A date the era formatter rejects prints as blank, so one odd date does not stop the
        // ledger.
        return QString();
    }
}

// Example: 420 pixels at 11 points is 30240 / 1056, cut to 28 characters, hence 56 bytes. Doubling
// after the integer division keeps the result even, so half a full-width character is never
// counted.
int MotoByteLimit(int WidthPx, int FontPt)
{
    // A full-width character is FontPt points wide, two bytes; only whole
    // characters fit.
    return FontPt > 0 ? 2 * (WidthPx * 72 / (FontPt * 96)) : 0;
}

QString MotoPoints(int Ymd)
{
    return MotoEra(QStringLiteral("ze\".\"zm\".\"zd"), Ymd);
}

QString MotoInputText(const TMoto_Denpyo& D)
{
    if (D.R_SEQNO == 0)
        return QString();
    // Without a date, six blanks hold its place: number 123 gives "123/" followed by six spaces.
    return QString::number(D.R_SEQNO) + QStringLiteral("/") + (D.INP_DATE > 0 ? QBFixedText(D.DP_INP_YMD) : QStringLiteral("      "));
}

QString MotoBillText(TDMQBSTMOTO* DM, int DenpyoSeq, bool SalesBook)
{
    // This first lookup decides whether there is a bill at all. The kind is 1 for the customer
    // ledger and 2 otherwise, as in the second query.
    const QVariant no = DM->Conn()->ExecSQLScalar(
        QStringLiteral("SELECT FIRST 1 DRFT_NO FROM QB_DRFTMSTR WHERE KND_DRFT = :K AND INP_DENPYO_SEQ = :S"),
        {DM->IS_TOKUISAKI == 1 ? 1 : 2, DenpyoSeq});
    // With no bill, or a bill without a number, the bare captions are returned, so the line still
    // prints with room to write in.
    if (!no.isValid() || no.isNull())
        return SalesBook ? QStringLiteral("手形番号　手形期日") : QStringLiteral("手形番号:          手形期日:");
    // A missing due date converts to 0, which leaves the date blank below.
    const int due = DM->Conn()
                        ->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 DRFT_YMD FROM QB_DRFTMSTR WHERE KND_DRFT = :K AND "
                                                       "INP_DENPYO_SEQ = :S"),
                                        {DM->IS_TOKUISAKI == 1 ? 1 : 2, DenpyoSeq})
                        .toInt();
    // Pads on the right to eight places and cuts anything longer, so the due date caption starts
    // at the same place: "12345" gets three blanks.
    const QString n = QString::asprintf("%-8.8s", no.toString().toUtf8().constData());
    if (SalesBook)
        return QStringLiteral("手形番号　　") + n + QStringLiteral(" 手形期日") + (due ? MotoPoints(due) : QString());
    return QStringLiteral("手形番号:") + n + QStringLiteral("  手形期日:") + (due ? MotoPoints(due) : QString());
}

// ---------------------------------------------------------------- the plan base

template <class TBase>
TFMQBPRMotoPlanOn<TBase>::TFMQBPRMotoPlanOn(TComponent* AOwner, TDMQBSTMOTO* DM, const std::vector<TMotoCol>& Cols,
                                 int RowsPerPage, int RowHeight)
    : TBase(AOwner), DMQBSTMOTO(DM), FCols(Cols), FRowsPerPage(RowsPerPage), FRowHeight(RowHeight)
{
    this->SetName(QStringLiteral("FMQBPRMotoPlan"));
    if (DM)
        this->SetMenuString(DM->MenuString());
    // The list base's own rules are hidden because the ledger draws its rules from FCols.
    for (TssQRShape* s : this->Rules)
        this->ShowPrintable(s, false);
    this->SizeBand96(this->PageHeaderBand1, 1376, kHeadH);
    this->SizeBand96(this->PageFooterBand1, 1376, kFootH);
    // The box is 971 - 71 - 150 = 750 high and runs from 147 to 897. The horizontal rules below
    // share its left edge 56 and width 1280.
    this->PlaceAt96(this->ssQRShape1, 56, 147, 1280, 971 - kFootH - 150);
    this->PlaceAt96(this->qlblFootNote1, 59, 30, 10, 13);
    this->PlaceAt96(this->qlblFootNote2, 59, 48, 10, 13);
    this->PlaceAt96(this->QRLblSysVer, 1278, 48, 43, 17);
    TssQRBand* h = this->PageHeaderBand1;
    qlbName1 = this->MakeLabel(h, QStringLiteral("qlbName1"), QString(), 70, 62, 420, 17, 11, kMotoL);
    qlbName2 = this->MakeLabel(h, QStringLiteral("qlbName2"), QString(), 70, 84, 420, 17, 11, kMotoL);
    // The code and terms line stands in the base's ruled box (115 to 135).
    qlbCode = this->MakeLabel(h, QStringLiteral("qlbCode"), QString(), 70, 118, 120, 14, 9, kMotoL);
    qlbDays = this->MakeLabel(h, QStringLiteral("qlbDays"), QString(), 200, 118, 330, 14, 9, kMotoL);
    qlbPeriod = this->MakeLabel(h, QStringLiteral("qlbPeriod"), QString(), 541, 108, 300, 14, 9, kMotoC);
    this->MakeShape(h, QStringLiteral("hTop"), TssQRShapeType::qrsHorLine, 56, 184, 1280, 2);
    this->MakeShape(h, QStringLiteral("hMid"), TssQRShapeType::qrsHorLine, 56, 222, 1280, 1);
    this->MakeShape(h, QStringLiteral("hBot"), TssQRShapeType::qrsHorLine, 56, kHeadH - 1, 1280, 1);
    // Headings follow the order of FCols, so one index addresses a column's heading, cell and byte
    // limit. Their captions are left empty here.
    for (size_t c = 0; c < FCols.size(); ++c) {
        const TMotoCol& col = FCols[c];
        Headings.push_back(this->MakeLabel(h, QStringLiteral("qlbHead%1").arg(c), QString(), col.Left, 188 + col.Line * 17,
                                     col.Width, 14, 9, kMotoC));
    }
    // The carried-in balance sits between the rules at 222 and 249, inside the head, so it takes
    // no row from the page.
    qlbKuriInLabel = this->MakeLabel(h, QStringLiteral("qlbKuriInLabel"), QString(), 560, 228, 200, 14, 9, kMotoL);
    qlbKuriIn = this->MakeLabel(h, QStringLiteral("qlbKuriIn"), QString(), 1100, 228, 120, 14, 9, kMotoR);
    qlbKuriOutLabel = this->MakeLabel(this->PageFooterBand1, QStringLiteral("qlbKuriOutLabel"), QString(), 560, 4, 300, 14, 9, kMotoL);
    qlbKuriOut = this->MakeLabel(this->PageFooterBand1, QStringLiteral("qlbKuriOut"), QString(), 1100, 4, 120, 14, 9, kMotoR);

    qbndDetail = this->MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), 1376, FRowHeight);
    const int font = FRowHeight >= 30 ? 8 : 7;
    // Half the row height is one text line. With a height of 30, upper cells start at 1, lower
    // cells at 16 and middle cells at 1 + 7 = 8.
    const int lh = FRowHeight / 2;
    for (size_t c = 0; c < FCols.size(); ++c) {
        const TMotoCol& col = FCols[c];
        // An amount set flush right keeps clear of the next column's rule.
        const int right = col.Align == kMotoR ? 5 : 2;
        TssQRLabel* l = this->MakeLabel(qbndDetail, QStringLiteral("qlbCell%1").arg(c), QString(), col.Left + 2,
                                  1 + (col.Middle ? lh / 2 : col.Line * lh), col.Width - 2 - right, lh - 1, font,
                                  col.Align);
        Cells.push_back(l);
        CellBytes.push_back(MotoByteLimit(col.Width - 4, font));
        // The upper cell of a column draws its rule over the full row height, so lower cells add
        // none. Column 0 draws none either.
        if (col.Line == 0 && !col.Middle && !col.NoRule && c > 0)
            VLines.push_back(this->MakeShape(qbndDetail, QStringLiteral("qvl%1").arg(c), TssQRShapeType::qrsVertLine,
                                       col.Left - 1, 0, 1, FRowHeight));
    }
    this->MakeShape(qbndDetail, QStringLiteral("qRowLine"), TssQRShapeType::qrsHorLine, 56, FRowHeight - 1, 1280, 1);

    // Supplies the next row. Both cursors start at -1, so the first call lands on page 0, row 0.
    // The loop also passes over pages without rows, and the report ends when FPageIdx reaches
    // Pages.size().
    this->qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FRowIdx;
        while (FPageIdx < Pages.size() && (FPageIdx < 0 || FRowIdx >= Pages.at(FPageIdx).Rows.size())) {
            ++FPageIdx;
            FRowIdx = 0;
        }
        MoreData = FPageIdx < Pages.size();
        // A page of the plan starts a new sheet (the engine turns no sheet
        // that holds no row yet: not the first, not one it just turned).
        qbndDetail->ForceNewPage = MoreData && FRowIdx == 0;
    };
    qbndDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = FPageIdx >= 0 && FPageIdx < Pages.size() && FRowIdx < Pages.at(FPageIdx).Rows.size();
        if (!PrintBand)
            return;
        const TMotoPlannedRow& r = Pages.at(FPageIdx).Rows.at(FRowIdx);
        // The same labels serve row after row, so the fitting to the byte limit is repeated after
        // each new caption.
        for (size_t c = 0; c < Cells.size(); ++c) {
            Cells[c]->SetCaption(r.at(int(c)));
            TFMQBPR_001::FitLabelToBytes(Cells[c], CellBytes[c]);
        }
    };
    this->PageHeaderBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) {
        // The base handler runs first, so the captions set below have the last word.
        this->PageHeaderBand1BeforePrint(Sender, PrintBand);
        // Counts printed heads and does not look at FPageIdx. The two agree as long as one planned
        // page fills exactly one sheet, so FRowsPerPage rows of FRowHeight must fit between head
        // and foot.
        ++FHeaderPage;
        if (FHeaderPage >= Pages.size())
            return;
        const TMotoPage& p = Pages.at(FHeaderPage);
        // A page without a valid partner index, such as the default -1, leaves the partner heading
        // and the date as they are.
        if (p.CstmIdx >= 0 && p.CstmIdx < DMQBSTMOTO->List_Cstm.size())
            SetPartnerHeader(DMQBSTMOTO->List_Cstm.at(p.CstmIdx));
        // The number comes from the plan, which continues from the issue's ST_PAGE, and not from
        // the count of sheets in this run.
        this->qlaPageCnt->SetCaption(QString::number(p.PageNo));
        qlbKuriInLabel->SetCaption(p.KuriIn.isNull() ? QString() : QStringLiteral("前ページ繰越"));
        qlbKuriIn->SetCaption(p.KuriIn);
    };
    // Reads the page by FHeaderPage, because OnNeedData has already moved FPageIdx to the next
    // page when the new sheet forces this foot out.
    this->PageFooterBand1->BeforePrint = [this](TssQRCustomBand*, bool&) {
        if (FHeaderPage < 0 || FHeaderPage >= Pages.size())
            return;
        const TMotoPage& p = Pages.at(FHeaderPage);
        qlbKuriOutLabel->SetCaption(p.KuriOutLabel);
        qlbKuriOut->SetCaption(p.KuriOut);
        // value() gives an empty text for a total the page does not have, which also clears what
        // the previous page left in the label.
        for (size_t i = 0; i < FootTotalLabels.size(); ++i)
            FootTotalLabels[i]->SetCaption(p.FootTotals.value(int(i)));
    };
}

template <class TBase>
TFMQBPRMotoPlanOn<TBase>::~TFMQBPRMotoPlanOn()
{
    this->DoDestroy();
    // The handler captures this, so it is detached before the base part that owns the report is
    // destroyed.
    this->qrpBase->OnNeedData = nullptr;
}

template <class TBase>
TMotoRow TFMQBPRMotoPlanOn<TBase>::NewRow() const
{
    // The row gets one empty text per column, so a planner can assign cells by column index and
    // leave the rest blank.
    TMotoRow r;
    for (size_t c = 0; c < FCols.size(); ++c)
        r.Cells << QString();
    return r;
}

template <class TBase>
void TFMQBPRMotoPlanOn<TBase>::SetFootNotes()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    this->qlblFootNote1->SetCaption(
        QStringLiteral("※外税納品時の取引と内税の取引の明細ごとの消費税等は、伝票合計の消費税等から按分して計算しています。"));
    this->qlblFootNote2->SetCaption(dm->KND_CHOHYO == 1 && dm->IS_GENURI_ARI
                                        ? (dm->IS_TOKUISAKI == 1 ? QStringLiteral("※現金売上取引を参考表示しています。")
                                                                 : QStringLiteral("※現金仕入取引を参考表示しています。"))
                                        : QString());
}

template <class TBase>
QString TFMQBPRMotoPlanOn<TBase>::PeriodText() const
{
    if (!DMQBSTMOTO || DMQBSTMOTO->KND_PRT != 1)
        return QString();
    const QString f = QStringLiteral("gggze\"年\"zm\"月\"zd\"日\"");
    // A start date of 0 gives an empty text, so an open range begins with the wave mark.
    return MotoEra(f, DMQBSTMOTO->ST_TRD_YMD) + QStringLiteral("～") + MotoEra(f, DMQBSTMOTO->ED_TRD_YMD);
}

template <class TBase>
QString TFMQBPRMotoPlanOn<TBase>::DateText(const TMTRIREKI& R) const
{
    // The period's end is the normal date. A print by closing, or an issue marked for reprinting,
    // shows the issue's own closing date instead.
    int ymd = DMQBSTMOTO->ED_TRD_YMD;
    if (DMQBSTMOTO->KND_PRT == 3 || R.KND_NEED_PRT == 1)
        ymd = R.CLOSE_YMD;
    if (ymd <= 0)
        return QString();
    return DMQB_MASTER ? DMQB_MASTER->LinkDayDispYMD(ymd) : MotoPoints(ymd);
}

template <class TBase>
void TFMQBPRMotoPlanOn<TBase>::SetPartnerHeader(const TMTRIREKI& R)
{
    const QString nm = QBFixedText(R.CSTM_NM);
    const QString br = QBFixedText(R.BRANCH_NM);
    // With a branch, the partner's name stands above it. Without one, the upper line stays empty
    // and the name takes the lower line, next to the code.
    qlbName1->SetCaption(br.isEmpty() ? QString() : nm);
    qlbName2->SetCaption(br.isEmpty() ? nm : br);
    // Names of up to 32 full-width characters in labels of 420 dots.
    for (TssQRLabel* l : {qlbName1, qlbName2})
        TFMQBPR_001::FitLabelToBytes(l, MotoByteLimit(420, 11));
    qlbCode->SetCaption(QStringLiteral("(%1)").arg(R.CSTM_CD, 6, 10, QLatin1Char('0')));
    const QString word = DMQBSTMOTO->IS_TOKUISAKI == 1 ? QStringLiteral("回収") : QStringLiteral("支払");
    // Example for a customer: billing day 99, SIGHT 1 and payment day 10 give 末日翌月10日回収.
    qlbDays->SetCaption(MotoDay(R.BIL_DAY, QStringLiteral("末")) + QStringLiteral("日") + MotoSight(R.SIGHT) +
                        MotoDay(R.PAY_DAY, QStringLiteral("末")) + QStringLiteral("日") + word);
    this->qlaDate->SetCaption(DateText(R));
    qlbPeriod->SetCaption(PeriodText());
}

template <class TBase>
void TFMQBPRMotoPlanOn<TBase>::AddPartnerPages(int CstmIdx, TMTRIREKI& Rec, const QList<TMotoPlannedRow>& Rows,
                                      const QStringList& ZanAfter, bool FinalRowCarries)
{
    const int n = int(Rows.size());
    // Rounds up: 45 rows at 20 per page give (45 + 19) / 20 = 3 pages. No rows still give one
    // page, so ED_PAGE does not fall below ST_PAGE.
    const int pages = std::max(1, (n + FRowsPerPage - 1) / FRowsPerPage);
    for (int k = 0; k < pages; ++k) {
        TMotoPage p;
        p.CstmIdx = CstmIdx;
        p.PageNo = Rec.ST_PAGE + k;
        // ZanAfter runs parallel to Rows and holds the balance text after each row. At 20 rows per
        // page, page two takes entry 19, the same text the first page carried out.
        p.KuriIn = k == 0 ? MotoGak(Rec.ZEN_ZAN) : ZanAfter.value(k * FRowsPerPage - 1);
        const int last = std::min(n, (k + 1) * FRowsPerPage) - 1;
        // If the partner's last row already states the final balance, the last page gets no
        // carry-out text. Without FinalRowCarries, the last page carries out like the others.
        const bool endsWithFinal = FinalRowCarries && last == n - 1;
        if (!endsWithFinal) {
            p.KuriOutLabel = QStringLiteral("次ページ繰越");
            p.KuriOut = ZanAfter.value(last);
        }
        for (int i = k * FRowsPerPage; i <= last; ++i)
            p.Rows << Rows.at(i);
        Pages << p;
    }
    // The page range must be complete before the record is queued, since it belongs to the issue
    // to be written.
    Rec.ED_PAGE = Rec.ST_PAGE + pages - 1;
    DMQBSTMOTO->Lastpage = Rec.ED_PAGE;
    DMQBSTMOTO->QueueIssue(CstmIdx, Rec);
}

template <class TBase>
Word TFMQBPRMotoPlanOn<TBase>::Execute(TDMQBSTMOTO* DM)
{
    DMQBSTMOTO = DM;
    try {
        // Drops issues left over from an earlier run that was cancelled or failed; otherwise they
        // would be written together with this run's.
        DM->ClearQueuedIssues();
        Pages.clear();
        if (!Plan() || Pages.isEmpty())
            return 3;
        const QString t = Title();
        this->SetCaption(t);
        this->qlaTitle->SetCaption(t);
        this->SetReportTitle(t);
        // The column rules exist since construction, and the user's setting is applied here,
        // before printing.
        for (TssQRShape* v : VLines)
            this->ShowPrintable(v, DM->IS_PRT_VLINE);
        if (!this->PrintReport())
            return 3;
        return 13;
    } catch (const std::exception& e) {
        ErrorMessage(QString::fromUtf8(e.what()));
        // A failure returns the same word as an empty or cancelled run, so the caller learns of
        // the error from the message alone.
        return 3;
    }
}

template <class TBase>
void TFMQBPRMotoPlanOn<TBase>::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TBase::qrpBaseBeforePrint(Sender, PrintReport);
    if (FHasRunDate)
        this->qlaDate->SetCaption(FRunDate);
    // Each start of printing rewinds the cursors to before the first page, because the handlers
    // step forward before they read. Pages itself stays untouched.
    FPageIdx = -1;
    FRowIdx = -1;
    FHeaderPage = -1;
}

template <class TBase>
void TFMQBPRMotoPlanOn<TBase>::qrpBaseAfterPrint(TObject* Sender)
{
    TBase::qrpBaseAfterPrint(Sender);
    // The output went out: now the issues of the run are recorded.
    if (!this->IsCancel() && DMQBSTMOTO) {
        // A cancelled run skips this, so its planned page numbers are not recorded as issued.
        DMQBSTMOTO->WriteQueuedIssues(ErrDup, ErrChanged);
        DMQBSTMOTO->StatementListPrinted();
    }
}

// The member bodies live in this source file and the header declares these instances extern, so
// another base class needs a line here and one there.
template class TFMQBPRMotoPlanOn<TFMQBPR_015>;
template class TFMQBPRMotoPlanOn<TFMQBPR_016>;

// ---------------------------------------------------------------- runs

namespace {

// One operation-log entry for the whole run: the report continues the
// sequence and titles of the reports before it and hands them back.
template <class TReport>
Word RunMotoPlan(TReport* Report, TDMQBSTMOTO* DM)
{
    // Takes ownership, so the report is freed on every way out.
    std::unique_ptr<TReport> r(Report);
    r->SetLogSeq(DM->FiLogSeq);
    r->TitleList()->SetCommaText(DM->FsTitleList);
    const Word result = r->Execute(DM);
    // Must be read back before the report is freed. Execute turns standard exceptions into a
    // result, so the hand-back also happens after a failed run.
    DM->FiLogSeq = r->LogSeq();
    DM->FsTitleList = r->TitleList()->CommaText();
    return result;
}

} // namespace

Word RunMotoReport(const QString& Kind, TDMQBSTMOTO* DM)
{
    TComponent* owner = dynamic_cast<TComponent*>(DM->Owner());
    // Handled apart because this form rests on the other list base and cannot be held by the
    // TFMQBPRMotoPlan pointer used below.
    if (Kind == QLatin1String("MEISAI2"))
        return RunMotoPlan(TFMQBPR_001::Create<TFMQBPRMotoMeisai2>(owner, DM), DM);
    TFMQBPRMotoPlan* r;
    if (Kind == QLatin1String("GOKEI"))
        r = TFMQBPR_001::Create<TFMQBPRMOTOGOKEI>(owner, DM);
    else if (Kind == QLatin1String("SOKATU"))
        r = TFMQBPR_001::Create<TFMQBPRMOTOSOKATU>(owner, DM);
    else
        r = TFMQBPR_001::Create<TFMQBPRMOTOMEISAI>(owner, DM);
    return RunMotoPlan(r, DM);
}

Word RunKensakuPage(const TLK_APIPDT& Cond, int PrtNo, int PageNo)
{
    // Has no owner component, so the unique_ptr alone frees it. Unlike the ledgers, it does not
    // take over the builder's log sequence or titles.
    std::unique_ptr<TFMQBMBPRKENSAKU> r(TFMQBPR_001::Create<TFMQBMBPRKENSAKU>(nullptr));
    return r->Execute(Cond, PrtNo, PageNo);
}
