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
#include "masters/QBSLPartnerRows.h"

#include <functional>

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

// A customer row: the partner's values, the last invoice and whether the
// customer is billed itself.
struct TQBSLTOKURow : TQBSLPartnerRow {
    double BIL_LAST_PRT_GAK = 0;
    int IS_BIL_TARGET = 0;
};

class TFMQBSLTOKU : public TQBSLPartnerRowList<TQBSLTOKURow> {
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

    static const QStringList& ColumnFields();
    QString BuildCustomerQuery(QVariantList& Params) const;

protected:
    const QStringList& Fields() const override { return ColumnFields(); }
    QString RowQuery(QVariantList& Params) const override { return BuildCustomerQuery(Params); }
    QBSLPartnerRows::TTermColumns TermColumns() const override;
    QStringList Titles() const override;
    void ReadOwnValues(TFDQuery& Query, TQBSLTOKURow& Row) const override;
    // The balances only of a customer billed itself.
    bool ShowsBalances(const TQBSLTOKURow& Row) const override { return Row.IS_BIL_TARGET == 1; }
    void ShowOwnCells(const TQBSLTOKURow& Row, int GridRow) override;
    void ShowOwnButtons(bool Peer, bool EBook) override;
    bool OffersConditionSearch() const override { return true; }
    Word AskConditions(TQBSLPartner_AP_Rec& Conditions) override;
    QString PartnerKind() const override { return QStringLiteral("T"); }

private:
    void RegisterCustomer();
};
