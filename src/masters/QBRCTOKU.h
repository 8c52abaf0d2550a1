#pragma once
// TFMQBRCTOKU: "得意先台帳", the maintenance screen of one customer at a time
// (QB_TOKUMSTR with its link rows QB_TOKULINK) on six tab pages: 基本情報,
// 連絡先等, 売掛･売上, 請求書等, 入金約定, 特記事項. Beside the shared flow of
// the partner screens it checks billing parties (before its transaction),
// keeps the invoicing-target flag, opens the print forms per customer (F5)
// and corrects the opening receivable balance (F8 "売掛残高").
#include "masters/QBRCCstmBase.h"
#include "masters/QBFRM_001.h"
// The tab pages and the host interface they ask of the screen.
#include "masters/QBRcCstmTab.h"

#include <QPair>
#include <array>

class TDMQBDMTOKU;

class TFMQBRCTOKU : public TFMQBRCCstmBase
    , public TRcTokuHost
{
    Q_OBJECT

public:
    explicit TFMQBRCTOKU(TComponent* AOwner = nullptr);
    ~TFMQBRCTOKU() override;

    // The tab kinds, in the order of the tabs after NONE.
    enum TTabSet { NONE, KIHON, RENRAKU, URIKAKE, SEIKYU, NYUKIN, OPTION };

    TLK_TokuRec FRec;
    TLK_TokuRec OldRec;
    bool bFormChangeFlg = false;
    TDMQBDMTOKU* DMQBDMTOKU = nullptr;

    using TPage = TFRMRcCstmTab<TLK_TokuRec>;
    // The six pages in tab order (a page not built in this version is
    // nullptr and its tab stays empty).
    TRcCstmPages<TLK_TokuRec, 6> Frames;

    // CSTM_NM, followed by "／" and BRANCH_NM when there is a branch name.
    static QString CstmName(const TLK_TokuRec& LK_Rec);
    QString GetCstmName(const TLK_TokuRec& LK_Rec) override { return CstmName(LK_Rec); }

    // ---- the host of the pages ----
    TFMWGPR_011* HostForm() override { return this; }
    TDMQBRcCstm* HostDMRCCstm() override { return DMRCCstm; }
    void GetRec(TLK_TokuRec& ARec) override { ARec = FRec; }
    void SetRec(const TLK_TokuRec& ARec) override { FRec = ARec; }
    void DspCstmName(const QString& AName) override;
    // The customer exists (bOyako: and bills itself) within the user's
    // access group with DoCheckLinkCD, else in the group of all; the name
    // and branch name, else both empty.
    bool ExistTokCode(int iCode, bool bOyako, QString& sTokNa, QString& sEigyoNa, bool DoCheckLinkCD) override;

    // The stored columns of a record as the insert and update bind them,
    // column name first (without the columns only a new customer writes).
    QList<QPair<QString, QVariant>> StoredColumns(const TLK_TokuRec& R) const;

    // F5 "印刷ﾌｫｰﾑ".
    void btnF5Click();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

protected:
    int PageCount() const override { return 6; }
    QString PageCaption(int Index) const override;
    QWidget* PageFrame(int Index) const override;
    void CreatePages() override;
    void ShowPage(int Index) override;
    void InitRec() override;
    void ReadRec(int Code) override;
    void SnapshotRec() override { OldRec = FRec; }
    bool IsRecChanged() const override;
    int RecCode() const override { return FRec.CSTM_Rec.QB_TOKU_CD; }
    void SetRecCode(int Code) override { FRec.CSTM_Rec.QB_TOKU_CD = Code; }
    QString RecName() const override;
    QString RecDisplayName() const override { return CstmName(FRec); }
    void ApplyControlRow() override;
    void AfterSnapshot() override;
    bool ExistCode(int Code, bool CheckLink, QString& Name, QString& Branch) override;
    bool CanCorrectBalance() override;
    bool CheckRec() override;
    bool CheckBeforeStore(bool IsNewEntry) override;
    void StoreRows(TFDConnection* Conn, bool IsNewEntry) override;
    bool CanDeletePartner(int Code, int CheckYmd, bool Show) override;
    void DeleteRows(TFDConnection* Conn, int Code) override;
    Word OpenPartnerList(int& Code) override;
    bool HasPartnerList() const override { return static_cast<bool>(QBRCCstmHooks().CustomerList); }
    void AddBalance(Currency Gap) override;
    void SetNewButtons() override;
    void SetEditButtons() override;
    void PageF2() override;

private:
    // The billing party as stored: the own code when none is set.
    int StoredBilling(const TLK_TokuRec& R) const;
};
