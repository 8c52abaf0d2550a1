#include "inquiry/QBMotoReports.h"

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

const auto kRpL = TAlignment::taLeftJustify;
const auto kRpR = TAlignment::taRightJustify;
const auto kRpC = TAlignment::taCenter;
constexpr int kHeadH = 250;
constexpr int kFootH = 71;

QString MotoEra(const QString& Pattern, int Ymd)
{
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (Ymd <= 0 || !d.isValid())
        return QString();
    try {
        return FormatWareki(Pattern, EncodeDateChecked(d.year(), d.month(), d.day()));
    } catch (const std::exception&) {
        return QString();
    }
}

QString MotoPoints(int Ymd)
{
    return MotoEra(QStringLiteral("ze\".\"zm\".\"zd"), Ymd);
}

QString MotoSight(int Sight)
{
    static const char16_t* const w[] = {u"当月", u"翌月", u"２か月後", u"３か月後", u"４か月後", u"５か月後", u"６か月後"};
    return Sight >= 0 && Sight <= 6 ? QString::fromUtf16(w[Sight]) : QString();
}

QString MotoDay(int Day, const QString& End)
{
    return Day == 99 ? End : QString::asprintf("%2d", Day);
}

} // namespace

QString MotoBillText(TDMQBSTMOTO* DM, int DenpyoSeq, bool SalesBook)
{
    const QVariant no = DM->Conn()->ExecSQLScalar(
        QStringLiteral("SELECT FIRST 1 DRFT_NO FROM QB_DRFTMSTR WHERE KND_DRFT = :K AND INP_DENPYO_SEQ = :S"),
        {DM->IS_TOKUISAKI == 1 ? 1 : 2, DenpyoSeq});
    if (!no.isValid() || no.isNull())
        return SalesBook ? QStringLiteral("手形番号　手形期日") : QStringLiteral("手形番号:          手形期日:");
    const int due = DM->Conn()
                        ->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 DRFT_YMD FROM QB_DRFTMSTR WHERE KND_DRFT = :K AND "
                                                       "INP_DENPYO_SEQ = :S"),
                                        {DM->IS_TOKUISAKI == 1 ? 1 : 2, DenpyoSeq})
                        .toInt();
    const QString n = QString::asprintf("%-8.8s", no.toString().toUtf8().constData());
    if (SalesBook)
        return QStringLiteral("手形番号　　") + n + QStringLiteral(" 手形期日") + (due ? MotoPoints(due) : QString());
    return QStringLiteral("手形番号:") + n + QStringLiteral("  手形期日:") + (due ? MotoPoints(due) : QString());
}

// ---------------------------------------------------------------- the plan base

TFMQBPRMotoPlan::TFMQBPRMotoPlan(TComponent* AOwner, TDMQBSTMOTO* DM, const std::vector<TMotoCol>& Cols,
                                 int RowsPerPage, int RowHeight)
    : TFMQBPR_016(AOwner), DMQBSTMOTO(DM), FCols(Cols), FRowsPerPage(RowsPerPage), FRowHeight(RowHeight)
{
    SetName(QStringLiteral("FMQBPRMotoPlan"));
    if (DM)
        SetMenuString(DM->MenuString());
    for (TssQRShape* s : Rules)
        ShowPrintable(s, false);
    SizeBand96(PageHeaderBand1, 1376, kHeadH);
    SizeBand96(PageFooterBand1, 1376, kFootH);
    PlaceAt96(ssQRShape1, 56, 147, 1280, 971 - kFootH - 150);
    PlaceAt96(qlblFootNote1, 59, 30, 10, 13);
    PlaceAt96(qlblFootNote2, 59, 48, 10, 13);
    PlaceAt96(QRLblSysVer, 1278, 48, 43, 17);
    TssQRBand* h = PageHeaderBand1;
    qlbName1 = MakeLabel(h, QStringLiteral("qlbName1"), QString(), 70, 62, 420, 17, 11, kRpL);
    qlbName2 = MakeLabel(h, QStringLiteral("qlbName2"), QString(), 70, 84, 420, 17, 11, kRpL);
    qlbCode = MakeLabel(h, QStringLiteral("qlbCode"), QString(), 70, 106, 120, 14, 9, kRpL);
    qlbDays = MakeLabel(h, QStringLiteral("qlbDays"), QString(), 200, 106, 330, 14, 9, kRpL);
    qlbPeriod = MakeLabel(h, QStringLiteral("qlbPeriod"), QString(), 541, 108, 300, 14, 9, kRpC);
    MakeShape(h, QStringLiteral("hTop"), TssQRShapeType::qrsHorLine, 56, 184, 1280, 2);
    MakeShape(h, QStringLiteral("hMid"), TssQRShapeType::qrsHorLine, 56, 222, 1280, 1);
    MakeShape(h, QStringLiteral("hBot"), TssQRShapeType::qrsHorLine, 56, kHeadH - 1, 1280, 1);
    for (size_t c = 0; c < FCols.size(); ++c) {
        const TMotoCol& col = FCols[c];
        Headings.push_back(MakeLabel(h, QStringLiteral("qlbHead%1").arg(c), QString(), col.Left, 188 + col.Line * 17,
                                     col.Width, 14, 9, kRpC));
    }
    qlbKuriInLabel = MakeLabel(h, QStringLiteral("qlbKuriInLabel"), QString(), 560, 228, 200, 14, 9, kRpL);
    qlbKuriIn = MakeLabel(h, QStringLiteral("qlbKuriIn"), QString(), 1100, 228, 120, 14, 9, kRpR);
    qlbKuriOutLabel = MakeLabel(PageFooterBand1, QStringLiteral("qlbKuriOutLabel"), QString(), 560, 4, 300, 14, 9, kRpL);
    qlbKuriOut = MakeLabel(PageFooterBand1, QStringLiteral("qlbKuriOut"), QString(), 1100, 4, 120, 14, 9, kRpR);

    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), 1376, FRowHeight);
    const int font = FRowHeight >= 30 ? 8 : 7;
    const int lh = FRowHeight / 2;
    for (size_t c = 0; c < FCols.size(); ++c) {
        const TMotoCol& col = FCols[c];
        TssQRLabel* l = MakeLabel(qbndDetail, QStringLiteral("qlbCell%1").arg(c), QString(), col.Left + 2,
                                  1 + col.Line * lh, col.Width - 4, lh - 1, font, col.Align);
        Cells.push_back(l);
        if (col.Line == 0 && c > 0)
            VLines.push_back(MakeShape(qbndDetail, QStringLiteral("qvl%1").arg(c), TssQRShapeType::qrsVertLine,
                                       col.Left - 1, 0, 1, FRowHeight));
    }
    MakeShape(qbndDetail, QStringLiteral("qRowLine"), TssQRShapeType::qrsHorLine, 56, FRowHeight - 1, 1280, 1);

    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FRowIdx;
        while (FPageIdx < Pages.size() && (FPageIdx < 0 || FRowIdx >= Pages.at(FPageIdx).Rows.size())) {
            ++FPageIdx;
            FRowIdx = 0;
        }
        MoreData = FPageIdx < Pages.size();
        // A page of the plan starts a new sheet, unless the sheet is full
        // and the engine turns it anyway (a second turn would leave an
        // empty page).
        const int rowNative = FRowHeight * 254 / 96;
        qbndDetail->ForceNewPage = MoreData && FRowIdx == 0 && (FPageIdx == 0 || qrpBase->AvailableSpace() >= rowNative);
    };
    qbndDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = FPageIdx >= 0 && FPageIdx < Pages.size() && FRowIdx < Pages.at(FPageIdx).Rows.size();
        if (!PrintBand)
            return;
        const TMotoRow& r = Pages.at(FPageIdx).Rows.at(FRowIdx);
        for (size_t c = 0; c < Cells.size(); ++c)
            Cells[c]->SetCaption(int(c) < r.Cells.size() ? r.Cells.at(int(c)) : QString());
    };
    PageHeaderBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) {
        PageHeaderBand1BeforePrint(Sender, PrintBand);
        ++FHeaderPage;
        if (FHeaderPage >= Pages.size())
            return;
        const TMotoPage& p = Pages.at(FHeaderPage);
        if (p.CstmIdx >= 0 && p.CstmIdx < DMQBSTMOTO->List_Cstm.size())
            SetPartnerHeader(DMQBSTMOTO->List_Cstm.at(p.CstmIdx));
        qlaPageCnt->SetCaption(QString::number(p.PageNo));
        qlbKuriInLabel->SetCaption(p.KuriIn.isNull() ? QString() : QStringLiteral("前ページ繰越"));
        qlbKuriIn->SetCaption(p.KuriIn);
    };
    PageFooterBand1->BeforePrint = [this](TssQRCustomBand*, bool&) {
        if (FHeaderPage < 0 || FHeaderPage >= Pages.size())
            return;
        const TMotoPage& p = Pages.at(FHeaderPage);
        qlbKuriOutLabel->SetCaption(p.KuriOutLabel);
        qlbKuriOut->SetCaption(p.KuriOut);
    };
}

TFMQBPRMotoPlan::~TFMQBPRMotoPlan()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

TMotoRow TFMQBPRMotoPlan::NewRow() const
{
    TMotoRow r;
    for (size_t c = 0; c < FCols.size(); ++c)
        r.Cells << QString();
    return r;
}

QString TFMQBPRMotoPlan::PeriodText() const
{
    if (!DMQBSTMOTO || DMQBSTMOTO->KND_PRT != 1)
        return QString();
    const QString f = QStringLiteral("gggze\"年\"zm\"月\"zd\"日\"");
    return MotoEra(f, DMQBSTMOTO->ST_TRD_YMD) + QStringLiteral("～") + MotoEra(f, DMQBSTMOTO->ED_TRD_YMD);
}

QString TFMQBPRMotoPlan::DateText(const TMTRIREKI& R) const
{
    int ymd = DMQBSTMOTO->ED_TRD_YMD;
    if (DMQBSTMOTO->KND_PRT == 3 || R.KND_NEED_PRT == 1)
        ymd = R.CLOSE_YMD;
    if (ymd <= 0)
        return QString();
    return DMQB_MASTER ? DMQB_MASTER->LinkDayDispYMD(ymd) : MotoPoints(ymd);
}

void TFMQBPRMotoPlan::SetPartnerHeader(const TMTRIREKI& R)
{
    const QString nm = QBFixedText(R.CSTM_NM);
    const QString br = QBFixedText(R.BRANCH_NM);
    qlbName1->SetCaption(br.isEmpty() ? QString() : nm);
    qlbName2->SetCaption(br.isEmpty() ? nm : br);
    qlbCode->SetCaption(QStringLiteral("(%1)").arg(R.CSTM_CD, 6, 10, QLatin1Char('0')));
    const QString word = DMQBSTMOTO->IS_TOKUISAKI == 1 ? QStringLiteral("回収") : QStringLiteral("支払");
    qlbDays->SetCaption(MotoDay(R.BIL_DAY, QStringLiteral("末")) + QStringLiteral("日締  ") + MotoSight(R.SIGHT) +
                        MotoDay(R.PAY_DAY, QStringLiteral("末")) + QStringLiteral("日") + word);
    qlaDate->SetCaption(DateText(R));
    qlbPeriod->SetCaption(PeriodText());
}

void TFMQBPRMotoPlan::AddPartnerPages(int CstmIdx, TMTRIREKI& Rec, const QList<TMotoRow>& Rows,
                                      const QStringList& ZanAfter, bool FinalRowCarries)
{
    const int n = int(Rows.size());
    const int pages = std::max(1, (n + FRowsPerPage - 1) / FRowsPerPage);
    for (int k = 0; k < pages; ++k) {
        TMotoPage p;
        p.CstmIdx = CstmIdx;
        p.PageNo = Rec.ST_PAGE + k;
        p.KuriIn = k == 0 ? MotoGak(Rec.ZEN_ZAN) : ZanAfter.value(k * FRowsPerPage - 1);
        const int last = std::min(n, (k + 1) * FRowsPerPage) - 1;
        const bool endsWithFinal = FinalRowCarries && last == n - 1;
        if (!endsWithFinal) {
            p.KuriOutLabel = QStringLiteral("次ページ繰越");
            p.KuriOut = ZanAfter.value(last);
        }
        for (int i = k * FRowsPerPage; i <= last; ++i)
            p.Rows << Rows.at(i);
        Pages << p;
    }
    Rec.ED_PAGE = Rec.ST_PAGE + pages - 1;
    DMQBSTMOTO->Lastpage = Rec.ED_PAGE;
    DMQBSTMOTO->QueueIssue(CstmIdx, Rec);
}

Word TFMQBPRMotoPlan::Execute(TDMQBSTMOTO* DM)
{
    DMQBSTMOTO = DM;
    try {
        DM->PrintedFlg = false;
        DM->ClearQueuedIssues();
        Pages.clear();
        if (!Plan() || Pages.isEmpty())
            return 3;
        const QString t = Title();
        SetCaption(t);
        qlaTitle->SetCaption(t);
        SetReportTitle(t);
        for (TssQRShape* v : VLines)
            ShowPrintable(v, DM->IS_PRT_VLINE);
        if (!PrintReport())
            return 3;
        return 13;
    } catch (const std::exception& e) {
        ErrorMessage(QString::fromUtf8(e.what()));
        return 3;
    }
}

void TFMQBPRMotoPlan::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_016::qrpBaseBeforePrint(Sender, PrintReport);
    FPageIdx = -1;
    FRowIdx = -1;
    FHeaderPage = -1;
}

void TFMQBPRMotoPlan::qrpBaseAfterPrint(TObject* Sender)
{
    TFMQBPR_016::qrpBaseAfterPrint(Sender);
    // The output went out: now the issues of the run are recorded.
    if (!IsCancel() && DMQBSTMOTO)
        DMQBSTMOTO->WriteQueuedIssues(ErrDup, ErrChanged);
}

// ---------------------------------------------------------------- runs

Word RunMotoReport(const QString& Kind, TDMQBSTMOTO* DM)
{
    std::unique_ptr<TFMQBPRMotoPlan> r;
    TComponent* owner = dynamic_cast<TComponent*>(DM->Owner());
    if (Kind == QLatin1String("MEISAI2"))
        r.reset(TFMQBPR_001::Create<TFMQBPRMotoMeisai2>(owner, DM));
    else if (Kind == QLatin1String("GOKEI"))
        r.reset(TFMQBPR_001::Create<TFMQBPRMOTOGOKEI>(owner, DM));
    else if (Kind == QLatin1String("SOKATU"))
        r.reset(TFMQBPR_001::Create<TFMQBPRMOTOSOKATU>(owner, DM));
    else
        r.reset(TFMQBPR_001::Create<TFMQBPRMOTOMEISAI>(owner, DM));
    return r->Execute(DM);
}

Word RunKensakuPage(const TLK_APIPDT& Cond, int PrtNo, int PageNo)
{
    std::unique_ptr<TFMQBMBPRKENSAKU> r(TFMQBPR_001::Create<TFMQBMBPRKENSAKU>(nullptr));
    return r->Execute(Cond, PrtNo, PageNo);
}
