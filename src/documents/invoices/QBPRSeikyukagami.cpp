/*
 * Prints one detail record per cover invoice, drawing each from the shared invoice list at the
 * moment its band is about to print. Execute hands over to RunPrint of the base class; the report
 * then asks OnNeedData whether idx_Seikyu is still inside the list, and RecordBeforePrint fills
 * the labels and moves idx_Seikyu on. That handler is the one place where the index advances, so a
 * path that failed to advance it would print the same invoice again.
 */
#include "documents/invoices/QBPRSeikyukagami.h"
#include "documents/invoices/QBSeikyuPrintLists.h"

#include "shell/TObj_List.h"

namespace {
using seikyuprint::F;
using seikyuprint::Txt;
} // namespace

TFMQBPRSeikyukagami::TFMQBPRSeikyukagami(TComponent* AOwner) : TFMQBPR_021(AOwner, false, 395, 162)
{
    SetName(QStringLiteral("FMQBPRSeikyukagami"));
    SetReportTitle(Txt(u"請求書（鑑型）"));
    ssQRBand1->BeforePrint = [this](TssQRCustomBand*, bool& P) { RecordBeforePrint(P); };
    qrpBase->OnNeedData = [this](TObject*, bool& More) {
        More = DMQBSEIKYU && DMQBSEIKYU->BilPrtList && idx_Seikyu < DMQBSEIKYU->BilPrtList->Count();
    };
}

TFMQBPRSeikyukagami::~TFMQBPRSeikyukagami()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

Word TFMQBPRSeikyukagami::Execute(TDMQBDMSEIKYU* E, const TLayoutRec& Layout, bool IsPrtHikae)
{
    IsPrt_Hikae = IsPrtHikae;
    return RunPrint(E, Layout, QStringLiteral("SeiKgm.EMF"), false, {LblKagamiMongon});
}

void TFMQBPRSeikyukagami::ImitateColor(TColor Colour)
{
    qimgSeikyuu_Kagami->ImitateColor = true;
    TFont f = LblKagamiMongon->Font();
    f.Color = Colour;
    LblKagamiMongon->SetFont(f);
}

void TFMQBPRSeikyukagami::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    // Both counters restart here, so a repeated run of the report begins again at the first
    // invoice.
    TFMQBPR_021::qrpBaseBeforePrint(Sender, PrintReport);
    idx_Seikyu = 0;
    Cnt = 0;
    PrintedRecords.clear();
}

void TFMQBPRSeikyukagami::RecordBeforePrint(bool& PrintBand)
{
    TDMQBDMSEIKYU* E = DMQBSEIKYU;
    if (!E || idx_Seikyu >= E->BilPrtList->Count()) {
        PrintBand = false;
        return;
    }
    E->bRefreshDen = true;
    E->CountMeisaiMaisu(idx_Seikyu);
    E->BilPrtList->ItemByIndex(idx_Seikyu, &P_List_Rec);
    if (PerInvoiceFonts(E)) {
        Change_FontName(QBFixedText(P_List_Rec.sBil_Font));
        Print_Junbi(P_List_Rec);
    }
    lblPageCount->SetCaption(QStringLiteral("/No.001"));
    PrintKagami(P_List_Rec);
    PrintKagamiKingaku(P_List_Rec);
    // This must follow PrintKagami, which blanks lblBessiMeisaiCount through KagamiClear.
    if (P_List_Rec.iIsPrt_Maisu == 1)
        lblBessiMeisaiCount->SetCaption(QString::number(P_List_Rec.iDlv_Page));
    const bool ovl = WithOverlay();
    const QString heading = QBFixedText(P_List_Rec.sKAGAMI_Title);
    int height = 162;
    const TKbnPrint kind = E->iKbnPrint;
    if (kind == IsSofu) {
        if (ovl) {
            LblKagamiMongon->SetCaption(heading);
            lblSeikyuusyo->SetCaption(TitleText(IsSofu, true));
        } else {
            LblKagamiMongon->SetCaption(QString());
            lblSeikyuusyo->SetCaption(QString());
        }
    }
    ++Cnt;
    if (kind == IsHikae || kind == IsHikaeOnly) {
        SetTitleAndShohyo(kind, ovl, P_List_Rec);
        LblKagamiMongon->SetCaption(ovl ? heading : QString());
        ++idx_Seikyu;
    } else if (!IsPrt_Hikae) {
        // With office copies the index moves on at even counts only: Cnt 1 and 2 print invoice 0,
        // Cnt 3 and 4 print invoice 1.
        ++idx_Seikyu;
    } else if (Cnt % 2 == 0) {
        // The office copy under the sent copy of the same invoice.
        SetTitleAndShohyo(IsHikae, ovl, P_List_Rec);
        LblKagamiMongon->SetCaption(ovl ? heading : QString());
        if (!ovl)
            height = 145;
        ++idx_Seikyu;
    }
    // Set for every record, since a height of 145 would otherwise stay on for the next sent copy.
    SetMessageHeight(height);
    PrintedRecords << QStringList{lblSeikyuusyo->Caption(), lblSeikyuuCode->Caption(), QString::number(height)}.join(
        QLatin1Char('|'));
}
