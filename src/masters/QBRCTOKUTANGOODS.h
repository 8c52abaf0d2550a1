#pragma once
// TFMQBRCTOKTAN: "得意先別商品単価(商品毎)" - the customer prices of one goods
// item, a row per customer (menu "H3_3"). See TFMQBRCTokTanBase. The tax
// rate and taxation belong to the screen, since every row shares the goods.
#include "masters/QBRCTOKUTANBase.h"

class TFMQBRCTOKTAN : public TFMQBRCTokTanBase {
    Q_OBJECT

public:
    explicit TFMQBRCTOKTAN(TComponent* AOwner = nullptr);
    ~TFMQBRCTOKTAN() override;

    int FGoodsSeq = -1;
    int FKindUriKazei = 0;
    int ZeiRit = 0; // hundredths of a percent
    TokuTan::TPriceRow FGoods;

protected:
    void SetupGrid() override;
    bool CheckKey(bool Load) override;
    void OpenKeyList() override;
    bool CheckRowKey(bool Fill) override;
    void OpenRowKeyList() override;
    void RowCells(int GridRow, const TDisp_Rec& R) override;
    QList<TDisp_Rec> Load(bool Reserve) override;
    int RateOf(const TDisp_Rec&) const override { return ZeiRit; }
    int KazeiOf(const TDisp_Rec&) const override { return FKindUriKazei; }
    int CstmOf(const TDisp_Rec& R) const override { return R.CSTM_CD; }
    int SeqOf(const TDisp_Rec&) const override { return FGoodsSeq; }
    bool SameRow(const TDisp_Rec& A, const TDisp_Rec& B) const override { return A.CSTM_CD == B.CSTM_CD; }
    QString DeleteQuestion(const TDisp_Rec& R) const override;
    int ErrNo(int Which) const override;
    bool BulkCalcRun() override;
    bool ExportByGoods() const override { return true; }
    bool PrintByCustomer() const override { return false; }
    void RevisionYmdChanged() override;
};
