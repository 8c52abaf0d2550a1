/*
 * Prints a list of bills from rows held in memory, without a query of its own. The constructor
 * lays out the headings and one detail band; Execute copies the rows, sets the titles and starts
 * the run. During the run OnNeedData and the band's BeforePrint share FPos: the first only asks
 * whether a row is left, the second takes it and moves on. The report's own BeforePrint rewinds
 * FPos.
 */
#include "slips/QBPRDRFT.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/QBTextUtils.h"

TFMQBPRDRFT::TFMQBPRDRFT(TComponent* AOwner) : TFMQBPR_015(AOwner)
{
    SetName(QStringLiteral("FMQBPRDRFT"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qlblSubTitle = MakeLabel(PageHeaderBand1, QStringLiteral("qlblSubTitle"), QString(), 560, 70, 300, 13, 9, C);
    TssQuickRep* q = qrpBase;
    // The column headings have the same left positions as the detail labels below (70, 180, 290,
    // 380, 540); move a heading and its label together.
    qlblYmd_T = MakeLabel(q, QStringLiteral("qlblYmd_T"), QStringLiteral("手形期日"), 70, 160, 90, 13, 9, L);
    qlblNo_T = MakeLabel(q, QStringLiteral("qlblNo_T"), QStringLiteral("手形番号"), 180, 160, 90, 13, 9, L);
    qlblKessai_T = MakeLabel(q, QStringLiteral("qlblKessai_T"), QStringLiteral("決済区分"), 290, 160, 70, 13, 9, C);
    qlblAmnt_T = MakeLabel(q, QStringLiteral("qlblAmnt_T"), QStringLiteral("金　　　額"), 380, 160, 120, 13, 9, R);
    qlblName_T = MakeLabel(q, QStringLiteral("qlblName_T"), QString(), 540, 160, 560, 13, 9, L);

    ssQRBand1 = new TssQRBand(this, TssQRBandType::rbDetail);
    ssQRBand1->SetName(QStringLiteral("ssQRBand1"));
    ssQRBand1->SetParent(qrpBase);
    SizeBand96(ssQRBand1, 1376, 24);
    ssQRBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) { ssQRBand1BeforePrint(Sender, PrintBand); };
    TssQRBand* d = ssQRBand1;
    qlblYmd = MakeLabel(d, QStringLiteral("qlblYmd"), QString(), 70, 5, 100, 13, 9, L);
    qlblNo = MakeLabel(d, QStringLiteral("qlblNo"), QString(), 180, 5, 100, 13, 9, L);
    qlblKessai = MakeLabel(d, QStringLiteral("qlblKessai"), QString(), 290, 5, 70, 13, 9, C);
    qlblAmnt = MakeLabel(d, QStringLiteral("qlblAmnt"), QString(), 380, 5, 120, 13, 9, R);
    qlblName = MakeLabel(d, QStringLiteral("qlblName"), QString(), 540, 5, 520, 13, 9, L);
    qlblCode = MakeLabel(d, QStringLiteral("qlblCode"), QString(), 1080, 5, 140, 13, 9, L);
    // Tests without advancing, as ssQRBand1BeforePrint moves FPos. With three rows it says yes at
    // 0, 1 and 2 and ends the report at 3.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = FPos < FRows.size(); };
}

TFMQBPRDRFT::~TFMQBPRDRFT()
{
    DoDestroy();
    // The handler captures this and reads FPos and FRows, so it is detached before those members
    // are destroyed.
    qrpBase->OnNeedData = nullptr;
}

Word TFMQBPRDRFT::Execute(const QList<TDrftRow>& LK_ROWS, int LK_KND_DRFT, int LK_DRFT_YMD)
{
    DoCreate();
    FRows = LK_ROWS;
    // Any kind other than 2 is taken as 1, so the later tests need to know only two values.
    iKndDrft = LK_KND_DRFT == 2 ? 2 : 1;
    iDrftYMD = LK_DRFT_YMD;
    // Set before the run, because qrpBaseCancelPrint may replace it with 3 while PrintReport is
    // working.
    RetKey = 13;
    const QString title = iKndDrft == 2 ? QStringLiteral("支払手形一覧表") : QStringLiteral("受取手形一覧表");
    SetReportTitle(title);
    qlaTitle->SetCaption(title);
    SetCaption(title);
    if (!PrintReport())
        RetKey = 3;
    return RetKey;
}

void TFMQBPRDRFT::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_015::qrpBaseBeforePrint(Sender, PrintReport);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    qlaTitle->SetCaption(iKndDrft == 2 ? QStringLiteral("支払手形一覧表") : QStringLiteral("受取手形一覧表"));
    qlblName_T->SetCaption(iKndDrft == 2 ? QStringLiteral("仕　入　先　名　／　営　業　所　名")
                                         : QStringLiteral("得　意　先　名　／　営　業　所　名"));
    QString limit;
    // If the date cannot be converted, the list still prints and the subtitle merely lacks the
    // date: "（手形期日：まで）".
    try {
        limit = FormatEraDate(YmdToDate(iDrftYMD));
    } catch (const std::exception&) {
        limit.clear();
    }
    qlblSubTitle->SetCaption(QStringLiteral("（手形期日：") + limit + QStringLiteral("まで）"));
    // Without both data modules the date label keeps what it held before.
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(DMQB_MASTER->LinkDayDispYMD(DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    // Rewinding here and not in Execute makes each run over the same rows start at the first bill,
    // and PrintedRows then holds the lines of the latest run only.
    FPos = 0;
    PrintedRows.clear();
}

void TFMQBPRDRFT::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_015::qrpBaseCancelPrint(Sender);
    RetKey = 3;
}

void TFMQBPRDRFT::ssQRBand1BeforePrint(TssQRCustomBand* /*Sender*/, bool& PrintBand)
{
    // Guards the index below: with no row left, the band is suppressed and FPos stays put.
    if (FPos >= FRows.size()) {
        PrintBand = false;
        return;
    }
    // Takes the row and advances in one step; this is the only place that moves FPos forward.
    const TDrftRow& r = FRows[FPos++];
    qlblYmd->SetCaption(r.YmdText);
    qlblNo->SetCaption(r.DRFT_NO);
    qlblKessai->SetCaption(r.KND_KESSAI);
    qlblAmnt->SetCaption(r.AmntText);
    qlblName->SetCaption(r.CSTMBRANCH_NM);
    qlblCode->SetCaption(r.CstmCdText);
    // Keeps the same six texts, in the order of the labels, as one line.
    PrintedRows << QStringList{r.YmdText, r.DRFT_NO, r.KND_KESSAI, r.AmntText, r.CSTMBRANCH_NM, r.CstmCdText}.join(
        QLatin1Char('|'));
}
