/*
 * Prints the pending journal amounts in a left and a right column, one posting date after another.
 * Execute starts the print, qrpBaseBeforePrint resets the state and fetches the first date, and
 * the OnNeedData handler then settles the next line, the change of date and the page break. The
 * detail band's BeforePrint fills that line and moves PIdx on, so the two handlers have to
 * alternate. The column sums build up in SumRec_L and SumRec_R while lines print, so a line may be
 * filled only once.
 */
#include "links/QBPRKWSLIPTRADE.h"

#include "links/QBPRKWSLIP.h"
#include "platform/vcl/FormatFloat.h"
#include "report/QBPRGroupPage.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"

#include <QDate>

namespace {

constexpr int kTrLineH = 19;
constexpr int kTrWidth = 971;
const auto kTrL = TAlignment::taLeftJustify;
const auto kTrR = TAlignment::taRightJustify;
const auto kTrC = TAlignment::taCenter;
// One side: line number, trade kind, amount, tax; the right side 433 further.
constexpr int kTrSide = 433;

} // namespace

TFMQBPRKWSLIPTRADE::TFMQBPRKWSLIPTRADE(TComponent* AOwner) : TFMQBPRKWListBase(AOwner)
{
    SetName(QStringLiteral("FMQBPRKWSLIPTRADE"));
    qlbTrdYmd = MakeLabel(PageHeaderBand1, QStringLiteral("qlbTrdYmd"), QString(), 66, 160, 300, 14, 10, kTrL);
    qlbNote = MakeLabel(PageFooterBand1, QStringLiteral("qlbNote"), QString(), 140, 22, 780, 13, 8, kTrL);

    qbndColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qbndColHead"), kTrWidth, kTrLineH + 4);
    MakeShape(qbndColHead, QStringLiteral("hFrame"), TssQRShapeType::qrsRectangle, 65, 0, 865, kTrLineH + 4);
    MakeShape(qbndColHead, QStringLiteral("hMid"), TssQRShapeType::qrsVertLine, 497, 0, 1, kTrLineH + 4);
    // Both sides use the same offsets: x is 65 on the left and 498 on the right, so the amount
    // column starts at 237 and at 670. The detail labels below repeat these offsets and have to
    // move with them.
    for (int side = 0; side < 2; ++side) {
        const int x = 65 + side * kTrSide;
        const char* heads[4] = {"行", "取引区分", "金　　額", "（内、消費税等）"};
        const int left[4] = {x + 2, x + 36, x + 172, x + 282}, width[4] = {32, 134, 108, 148};
        for (int i = 0; i < 4; ++i)
            MakeLabel(qbndColHead, QStringLiteral("h%1%2").arg(side).arg(i), QString::fromUtf8(heads[i]), left[i], 4, width[i], 14, 8,
                      kTrC);
    }

    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), kTrWidth, kTrLineH);
    MakeShape(qbndDetail, QStringLiteral("dMid"), TssQRShapeType::qrsVertLine, 497, 0, 1, kTrLineH);
    Item(QStringLiteral("LineNo"), 67, 32, kTrR);
    for (const char* side : {"L", "R"}) {
        const int x = 65 + (side[0] == 'R' ? kTrSide : 0);
        const QString s = QString::fromLatin1(side);
        if (side[0] == 'R')
            Item(QStringLiteral("LineNoR"), x + 2, 32, kTrR);
        Item(s + QStringLiteral("Title"), x + 36, 134, kTrL);
        // The mark and the amount share the left edge x + 172. They do not collide, because
        // FillLine sets marks on lines of kind 1 and amounts on kinds 2 and 3.
        Item(s + QStringLiteral("Mark"), x + 172, 16, kTrL);
        Item(s + QStringLiteral("Gak"), x + 172, 108, kTrR);
        Item(s + QStringLiteral("Zei"), x + 282, 148, kTrL);
    }

    // The page breaks are made here, before the engine makes room for the
    // line that opens the page: a break made while the line prints would
    // follow a page the room check had already turned.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        MoreData = false;
        if (!FDM || TrdYMD == 0)
            return;
        // PIdx already points past the line printed last, so reaching Count means the current date
        // is finished.
        if (PIdx >= FDM->PrtImageList->Count()) {
            // the next posting date starts the image list again on a new page
            TrdYMD = FDM->Make_SumTrd_List();
            // A date of 0 ends the report; MoreData is still false here.
            if (TrdYMD == 0)
                return;
            PIdx = 0;
            SumRec_L = TSumTrd_Rec{};
            SumRec_R = TSumTrd_Rec{};
            bNewPage = true;
        } else if (PIdx > 0 && PIdx % TDMQBSTKWSLIP::PrtLinesPerPage == 0) {
            // a date's lines go on on a page of their own
            bNewPage = true;
        }
        MoreData = PIdx < FDM->PrtImageList->Count();
        if (!MoreData)
            return;
        // The page header prints FPageYMD, so it has to hold the new date before the page is
        // turned below.
        if (bNewPage)
            FPageYMD = TrdYMD;
        StartDueGroupPage(qrpBase, bNewPage);
    };
    qbndDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = true;
        FillLine(FDM->PrtImageList->Item<TKW_PRTIMAGE>(PIdx));
        // Moved on only after the line is filled, so the next OnNeedData call tests the index of
        // the line to come.
        ++PIdx;
    };
}

TFMQBPRKWSLIPTRADE::~TFMQBPRKWSLIPTRADE()
{
    DoDestroy();
    // The handler captures this and must not outlive the form's members.
    qrpBase->OnNeedData = nullptr;
}

// Registers the label under its short name, without the "qlb" prefix: Set("LGak", ...) reaches the
// label qlbLGak.
TssQRLabel* TFMQBPRKWSLIPTRADE::Item(const QString& Name, int Left, int Width, TAlignment A)
{
    TssQRLabel* l = MakeLabel(qbndDetail, QStringLiteral("qlb") + Name, QString(), Left, 3, Width, 14, 8, A);
    FItems.insert(Name, l);
    return l;
}

void TFMQBPRKWSLIPTRADE::Set(const QString& Name, const QString& Text)
{
    // A name that was never registered gives a null pointer and is skipped, so a misspelt name
    // shows only as an empty field.
    if (TssQRLabel* l = FItems.value(Name))
        l->SetCaption(Text);
}

void TFMQBPRKWSLIPTRADE::FillLine(const TKW_PRTIMAGE& P)
{
    // The same labels serve each line, so all are emptied first; a kind that sets few of them
    // would otherwise repeat the previous line's texts.
    for (auto it = FItems.cbegin(); it != FItems.cend(); ++it)
        it.value()->SetCaption(QString());
    const QString no = QString::number(P.LineNo);
    auto amounts = [this](const QString& Side, const Currency& Gak, const Currency& Zei) {
        Set(Side + QStringLiteral("Gak"), FormatFloat(QStringLiteral("#,0"), Gak.ToDouble()));
        Set(Side + QStringLiteral("Zei"), KwCheckListTaxText(Zei.ToDouble()));
    };
    switch (P.LineKind) {
    case 1:
        Set(QStringLiteral("LineNo"), no);
        Set(QStringLiteral("LineNoR"), no);
        Set(QStringLiteral("LTitle"), FixedToStr(P.LeftText));
        Set(QStringLiteral("RTitle"), FixedToStr(P.RightText));
        Set(QStringLiteral("LMark"), FixedToStr(P.LeftMark));
        Set(QStringLiteral("RMark"), FixedToStr(P.RightMark));
        break;
    case 2:
        Set(QStringLiteral("LineNo"), no);
        Set(QStringLiteral("LineNoR"), no);
        // A sequence number of 0 means this side has no entry: its title and amounts stay empty
        // while the line number still prints.
        if (P.LeftSeq != 0) {
            const TSumTrd_Rec s = FDM->GetSumRec(P.LeftSeq);
            Set(QStringLiteral("LTitle"), FixedToStr(P.LeftText));
            amounts(QStringLiteral("L"), s.TRD_GAK, s.ZEI_GAK);
            // Amounts are summed as they print. Two left entries of 1,000 and 500 make the next
            // line of kind 3 show 1,500.
            SumRec_L.TRD_GAK += s.TRD_GAK;
            SumRec_L.ZEI_GAK += s.ZEI_GAK;
        }
        if (P.RightSeq != 0) {
            const TSumTrd_Rec s = FDM->GetSumRec(P.RightSeq);
            Set(QStringLiteral("RTitle"), FixedToStr(P.RightText));
            amounts(QStringLiteral("R"), s.TRD_GAK, s.ZEI_GAK);
            SumRec_R.TRD_GAK += s.TRD_GAK;
            SumRec_R.ZEI_GAK += s.ZEI_GAK;
        }
        break;
    case 3:
        Set(QStringLiteral("LineNo"), no);
        Set(QStringLiteral("LineNoR"), no);
        Set(QStringLiteral("LTitle"), QStringLiteral("［計］"));
        Set(QStringLiteral("RTitle"), QStringLiteral("［計］"));
        amounts(QStringLiteral("L"), SumRec_L.TRD_GAK, SumRec_L.ZEI_GAK);
        amounts(QStringLiteral("R"), SumRec_R.TRD_GAK, SumRec_R.ZEI_GAK);
        // Cleared once printed, so the next section's subtotal starts from zero.
        SumRec_L = TSumTrd_Rec{};
        SumRec_R = TSumTrd_Rec{};
        break;
    case 4:
        Set(QStringLiteral("LTitle"), QStringLiteral("－以下余白－"));
        break;
    default:
        break;
    }
}

Word TFMQBPRKWSLIPTRADE::Execute(TDMQBSTKWSLIP* LK_DM)
{
    // The pointer is kept for the handlers and not deleted here, so the data module has to live
    // until the print is over.
    FDM = LK_DM;
    wKey = 121;
    if (!FDM || FDM->lstSiwak->Count() == 0)
        return wKey;
    const QString title = QStringLiteral("取引区分別集計表");
    SetCaption(QStringLiteral("取引区分集計表印刷"));
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    wKey = PrintReport() ? 13 : 3;
    return wKey;
}

void TFMQBPRKWSLIPTRADE::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPRKWListBase::qrpBaseBeforePrint(Sender, PrintReport);
    // The list is initialised before the first date is requested. That date is taken here, so
    // OnNeedData asks for another one only after its lines are used up.
    FDM->Init_PrtIdx_ImgList();
    SumRec_L = TSumTrd_Rec{};
    SumRec_R = TSumTrd_Rec{};
    PIdx = 0;
    bNewPage = false;
    TrdYMD = FDM->Make_SumTrd_List();
    FPageYMD = TrdYMD;
    FillListHead(QStringLiteral("自動仕訳の確認リスト(QB2)"));
    qlbNote->SetCaption(KwAllTradeKindsPosted(*FDM) ? QString()
                                                    : QStringLiteral("（注）「＊」は、ＫＷに仕訳を計上しない取引区分です。"));
}

void TFMQBPRKWSLIPTRADE::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPRKWListBase::PageHeaderBand1BeforePrint(Sender, PrintBand);
    QString d;
    // The yyyymmdd number is split by division: 20240405 gives 2024, 4 and 5. An impossible day
    // such as 20240230 leaves the caption empty.
    if (FPageYMD > 0 && QDate(FPageYMD / 10000, FPageYMD / 100 % 100, FPageYMD % 100).isValid())
        d = FormatEraDate(YmdToDate(FPageYMD));
    qlbTrdYmd->SetCaption(d);
}
