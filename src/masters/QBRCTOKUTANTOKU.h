/*
 * Answers the base screen's questions about a row: rate, taxation and goods number come from the
 * row itself, the customer from FCstmCd, so goods with different tax settings can stand in one
 * grid.
 */
#pragma once
// TFMQBRCTOKTAN2: "得意先別商品単価(得意先毎)" - the customer prices of one
// customer, a row per goods item (menu "H3_4"). See TFMQBRCTokTanBase.
#include "masters/QBRCTOKUTANBase.h"

class TFMQBRCTOKTAN2 : public TFMQBRCTokTanBase {
    Q_OBJECT

public:
    explicit TFMQBRCTOKTAN2(TComponent* AOwner = nullptr);
    ~TFMQBRCTOKTAN2() override;

    int FCstmCd = 0; // the customer loaded, 0 none

protected:
    void SetupGrid() override;
    bool CheckKey(bool Load) override;
    bool KeyUnchanged() const override;
    void OpenKeyList() override;
    bool CheckRowKey(bool Fill) override;
    void OpenRowKeyList() override;
    void RowCells(int GridRow, const TDisp_Rec& R) override;
    QList<TDisp_Rec> Load(bool Reserve) override;
    // For a new row CheckRowKey sets RateH before the row is drawn.
    int RateOf(const TDisp_Rec& R) const override { return R.RateH; }
    int KazeiOf(const TDisp_Rec& R) const override { return R.Tax.KND_UR_KAZEI; }
    int CstmOf(const TDisp_Rec&) const override { return FCstmCd; }
    int SeqOf(const TDisp_Rec& R) const override { return R.GOODS_SEQ; }
    // The customer is the same throughout, so the goods code alone tells rows apart; CheckRowKey
    // refuses a code that List already has.
    bool SameRow(const TDisp_Rec& A, const TDisp_Rec& B) const override { return A.GOODS_CD == B.GOODS_CD; }
    QString DeleteQuestion(const TDisp_Rec& R) const override;
    int ErrNo(int Which) const override;
    bool BulkCalcRun() override;
    bool ExportByGoods() const override { return false; }
    bool PrintByCustomer() const override { return true; }
    bool ReadsRowsOnActivation() const override { return true; }
};
