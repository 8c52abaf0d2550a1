#pragma once
// TFMQBSLTOKU: "得意先一覧" ("請求先一覧" for billing destinations), the
// modal list from which slip, receipt, master and condition screens pick a
// customer (Execute) or up to 1000 customers (Execute2). It shows the
// customers that the owner's access group sees (never 999999 nor hidden
// ones), narrowed by the caller's display kind, the kana row of their
// initials or search conditions (TFMQBAPTOKUHD, F8).
//
// The code field takes a row number of the visible page, else a customer
// code. The screens of other parts are reached through TQBSLTOKUHooks; a
// button whose screen is not there is not offered.
#include "masters/QBSLPartnerList.h"

#include <functional>
#include <vector>

class TStringList;

using TQBSLTOKU_AP_Rec = TQBSLPartner_AP_Rec;

class TFMQBSLTOKU;

struct TQBSLTOKUHooks {
    // "登録": the customer master (Code in: 0; out: the customer shown last).
    std::function<Word(TFMQBSLTOKU* List, int& Code)> RegisterCustomer;
    // "非表示設定": the hide screen for customers; 13 when changed.
    std::function<Word(TFMQBSLTOKU* List)> HideCustomers;
    // "印刷": the print conditions of the customer master list (mode 100).
    std::function<Word(TFMQBSLTOKU* List)> PrintList;
};
TQBSLTOKUHooks& QBSLTOKUHooks();

class TFMQBSLTOKU : public TFMQBSLPartnerList {
    Q_OBJECT

public:
    explicit TFMQBSLTOKU(TComponent* AOwner = nullptr);
    ~TFMQBSLTOKU() override;

    // LK_DispKbn: "SEI" billing destinations, "OYA" billing parents, "KAKE"
    // credit customers, "GEN" cash customers, else all. 13: LK_Code is the
    // chosen customer; 115 no choice; 121 "ﾌﾙﾒﾆｭｰ"; 0 closed otherwise.
    Word Execute(bool LK_IsRC, const QString& LK_DispKbn, int& LK_Code);
    Word Execute2(bool LK_IsRC, const QString& LK_DispKbn, bool LK_IsDouble, TStringList* LK_CodeList);

    // The list's controls under their own names.
    TssTabControl* TabToku = nullptr;
    TssStringGrid* dbgToku = nullptr;

    struct TTokuRow {
        int CSTM_CD = 0;
        QString INITIAL_WORD, CSTM_NM, BRANCH_NM, TANTO_NM, CSTM_CAT_NM;
        bool IniNull = false;
        int BIL_DAY1 = 0, SIGHT1 = 0, RCV_PAY_DAY1 = 0, IS_BIL_TARGET = 0;
        double TODAY_ZAN = 0, TODAY_DRF_ZAN = 0, BIL_LAST_PRT_GAK = 0;
        QString POSTNO, ADDRESS1, ADDRESS2, ADDRESS3, CORPORATE_NO;
    };
    std::vector<TTokuRow> Rows;

    static const QStringList& ColumnFields();
    QString BuildCustomerQuery(QVariantList& Params) const;
    // True when the shared-master link is set up and used by the company.
    static bool UsesSharedMaster();

protected:
    const QStringList& Fields() const override { return ColumnFields(); }
    void ReadRows() override;
    int RowCount() const override { return int(Rows.size()); }
    int RowCode(int Index) const override { return Rows[std::size_t(Index)].CSTM_CD; }
    void ShowRow(int Index) override;
    void ShowTitles() override;
    void AlignColumns() override;
    void ShowOwnButtons(bool Peer, bool EBook) override;
    bool OffersConditionSearch() const override { return true; }
    Word AskConditions(TQBSLPartner_AP_Rec& Conditions) override;
    QString PartnerKind() const override { return QStringLiteral("T"); }
    QList<TCorporateInputLine> CorporateLines() const override;

private:
    void RegisterCustomer();
    void EditShared();
};
