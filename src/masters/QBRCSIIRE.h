#pragma once
// TFMQBRCSIIRE: "仕入先台帳", the maintenance screen of one supplier at a time
// (QB_SIREMSTR with its link rows QB_SIRELINK) on five tab pages: 基本情報,
// 連絡先等, 買掛･仕入, 支払約定, 特記事項. The flow is the customer screen's
// without billing parties and print forms; F8 "買掛残高" corrects the
// opening payable balance while the supplier started in the current month.
#include "masters/QBRCCstmBase.h"
#include "masters/QBFRM_001.h"
// The tab pages and the host interface they ask of the screen.
#include "masters/QBRcCstmTab.h"

#include <QPair>
#include <array>

class TDMQBDMSIIRE;

class TFMQBRCSIIRE : public TFMQBRCCstmBase
    , public TRcSiireHost
{
    Q_OBJECT

public:
    explicit TFMQBRCSIIRE(TComponent* AOwner = nullptr);
    ~TFMQBRCSIIRE() override;

    // The tab kinds, in the order of the tabs after NONE.
    enum TTabSet { NONE, KIHON, RENRAKU, KAIKAKE, PAY, OPTION };

    TLK_SiireRec FRec;
    TLK_SiireRec OldRec;
    TDMQBDMSIIRE* DMQBDMSIIRE = nullptr;

    using TPage = TFRMRcCstmTab<TLK_SiireRec>;
    // The five pages in tab order (a page not built in this version is
    // nullptr and its tab stays empty).
    TRcCstmPages<TLK_SiireRec, 5> Frames;

    // The supplier exists (within the user's access group with
    // DoCheckLinkCD, else in any); the name and branch name, else empty.
    bool ExistSireCD(int iCode, QString& sSireNa, QString& sEigyoNa, bool DoCheckLinkCD);

    // CSTM_NM, followed by "／" and BRANCH_NM when there is a branch name.
    static QString CstmName(const TLK_SiireRec& LK_Rec);
    QString GetCstmName(const TLK_SiireRec& LK_Rec) override { return CstmName(LK_Rec); }

    // ---- the host of the pages ----
    TFMWGPR_011* HostForm() override { return this; }
    TDMQBRcCstm* HostDMRCCstm() override { return DMRCCstm; }
    void GetRec(TLK_SiireRec& ARec) override { ARec = FRec; }
    void SetRec(const TLK_SiireRec& ARec) override { FRec = ARec; }
    void DspCstmName(const QString& AName) override;

    // The stored columns of a record as the insert and update bind them,
    // column name first (without the columns only a new supplier writes).
    QList<QPair<QString, QVariant>> StoredColumns(const TLK_SiireRec& R) const;

    void FormShow(TObject* Sender) override;

protected:
    int PageCount() const override { return 5; }
    QString PageCaption(int Index) const override;
    QWidget* PageFrame(int Index) const override;
    void CreatePages() override;
    void ShowPage(int Index) override;
    void InitRec() override;
    void ReadRec(int Code) override;
    void SnapshotRec() override { OldRec = FRec; }
    bool IsRecChanged() const override;
    int RecCode() const override { return FRec.CSTM_Rec.QB_SIIRE_CD; }
    void SetRecCode(int Code) override { FRec.CSTM_Rec.QB_SIIRE_CD = Code; }
    QString RecName() const override;
    QString RecDisplayName() const override { return CstmName(FRec); }
    void ApplyControlRow() override;
    bool ExistCode(int Code, bool CheckLink, QString& Name, QString& Branch) override;
    bool CanCorrectBalance() override;
    bool CheckRec() override;
    void StoreRows(TFDConnection* Conn, bool IsNewEntry) override;
    bool CanDeletePartner(int Code, int CheckYmd, bool Show) override;
    void DeleteRows(TFDConnection* Conn, int Code) override;
    Word OpenPartnerList(int& Code) override;
    void AddBalance(Currency Gap) override;
    void PageF2() override;
};
