#pragma once
// TFMQBPRNOHIN: prints delivery notes on the fixed delivery-note form.
//
// Each note prints page by page, and every page once per copy of the
// note's set ("納 品 書", "受 領 書", "納 品 書（控）", "請 求 明 細 書"
// as its style asks), one copy page per band: with four copies one page of
// a note fills two sheets. A page has the form's line slots (5, 8 or 10);
// the tax line takes the first free slot after the last line, on a further
// page when the last page is full.
#include "documents/QBNohinRecords.h"
#include "documents/QBPR_041.h"

#include <QString>
#include <QStringList>
#include <vector>

class TssQRPreview;

class TFMQBPRNOHIN : public TFMQBPR_041 {
public:
    explicit TFMQBPRNOHIN(TComponent* AOwner = nullptr);
    ~TFMQBPRNOHIN() override;

    // 13 printed, 3 cancelled, failed or nothing to print.
    Word Execute(bool LK_IsTest, const TNohin_DenpyoList& LK_DenpyoList, TssQRPreview* LK_Preview,
                 const TPRT_INFO& LK_PRT_INFO);
    // The engine's own progress display off; the "印刷中" window instead.
    void Dont_ShowProgress();

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseAfterPrint(TObject* Sender) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    // Pages shown in a caller's preview write no print log here.
    void qrpBaseAfterPreview(TObject* Sender) override;

    // ---- the texts of the form (shared with the tests) ----
    // The copies of a note, in print order.
    static QStringList CopyKinds(const TNohin_Denpyo& D);
    // The title printed on a copy.
    static QString NohinTitle(const TNohin_Denpyo& D, const QString& Kind);
    // Pages of a note for Slots slots a page.
    static int PageCount(const TNohin_Denpyo& D, int Slots);
    // Slots a page by the lines-per-page kind.
    static int SlotsFor(int KndGyoSu);
    // "( 1/ 2)".
    static QString PageText(int Page, int Pages);
    // "#,##0".
    static QString FormatGak(Currency Value);
    // The goods code: "%-9s" in the 9-digit layout, else "(%-16s)" (empty
    // for an empty code).
    static QString GoodsCodeText(const QString& Code, bool NineDigits);
    // "消費税率:" + the rate right-aligned in 4 + "％".
    static QString RateText(Currency Rit);
    // "外税品計" + the total right-aligned in 13 + "円".
    static QString SotoTotalText(Currency Total);

    // One copy page: the note, its page (1-based) and the copy.
    struct TCopyPage {
        int Record = 0;
        int Page = 1;
        int Copy = 0;
    };
    const std::vector<TCopyPage>& CopyPages() const { return FCopyPages; }

    Word wReturn = 3;

private:
    void BuildCopyPages();
    void PrepareDenpyo(const TNohin_Denpyo& D);
    void SetNohinHeader(const TNohin_Denpyo& D, const QString& Kind, int Page, int Pages);
    void SetNohinMeisai(const TNohin_Denpyo& D, const QString& Kind, int Page, int Pages);
    void SetNohinFooter(const TNohin_Denpyo& D, const QString& Kind, int Page, int Pages);
    void qbndCopyBeforePrint(TssQRCustomBand* Sender, bool& PrintBand);

    TNohin_DenpyoList MyDenpyoList;
    TPRT_INFO PRT_INFO;
    std::vector<TCopyPage> FCopyPages;
    int FNext = 0;
    int FPrepared = -1;
    bool FShowProgress = true;
    bool FOutPreview = false;
    bool FIsTest = false;
    Currency wk_Soto_Trd_Gak;
    int Now_Groupheader_Cnt = 0;
};
