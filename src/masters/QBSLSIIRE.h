#pragma once
// TFMQBSLSIIRE: "仕入先一覧", the modal list from which every screen picks a
// supplier: single selection (Execute) or up to 1000 suppliers (Execute2).
// It shows the suppliers that the owner's access group sees (never the
// sundry supplier 999999 nor hidden ones), grouped by the kana row of their
// initial letters or filtered by search conditions. A number typed into the
// code field is a row of the visible page when it is one, else a supplier
// code.
//
// The screens it opens from its buttons belong to other parts of the
// program and are reached through TQBSLSIIREHooks; a button whose screen is
// not there is not offered.
#include "masters/QBSLPartnerRows.h"

#include <functional>

class TStringList;

using TQBSLSIIRE_AP_Rec = TQBSLPartner_AP_Rec;

class TFMQBSLSIIRE;

// The screens of other parts that the list opens. Each answers the
// screen's result key.
struct TQBSLSIIREHooks {
    // "条件検索": the partner search-condition dialog ("S"); the conditions
    // are handed in and, on 13, out.
    std::function<Word(TFMQBSLSIIRE* List, TQBSLSIIRE_AP_Rec& Conditions)> ConditionSearch;
    // "登録": the supplier master screen; Code comes back as the supplier
    // stored last.
    std::function<Word(TFMQBSLSIIRE* List, int& Code)> RegisterSupplier;
    // "非表示設定": the hide screen for suppliers.
    std::function<Word(TFMQBSLSIIRE* List)> HideSuppliers;
    // "印刷": the print conditions of the supplier master list.
    std::function<Word(TFMQBSLSIIRE* List)> PrintList;
};
TQBSLSIIREHooks& QBSLSIIREHooks();

// A supplier row holds the partner's values only.
using TQBSLSIIRERow = TQBSLPartnerRow;

class TFMQBSLSIIRE : public TQBSLPartnerRowList<TQBSLSIIRERow> {
    Q_OBJECT

public:
    explicit TFMQBSLSIIRE(TComponent* AOwner = nullptr);
    ~TFMQBSLSIIRE() override;

    // LK_DispKbn: "KAKE" credit suppliers, "GEN" cash suppliers, else all.
    // 13: LK_Code is the chosen supplier; 115 ended without choosing; 121
    // "ﾌﾙﾒﾆｭｰ"; 0 closed otherwise (LK_Code unchanged but on 13).
    Word Execute(bool LK_IsRC, const QString& LK_DispKbn, int& LK_Code);
    // Multiple selection: LK_CodeList comes in marked and, on 13, is
    // replaced by the chosen codes.
    Word Execute2(bool LK_IsRC, const QString& LK_DispKbn, TStringList* LK_CodeList, bool LK_IsDouble);

    // The list's controls under their own names.
    TssTabControl* TabSire = nullptr;
    TssStringGrid* dbgSire = nullptr;

    // The grid's columns: field name and title.
    static const QStringList& ColumnFields();
    // The statement and its values of the current tab, conditions and sort.
    QString BuildSql(QVariantList& Params) const;

protected:
    const QStringList& Fields() const override { return ColumnFields(); }
    QString RowQuery(QVariantList& Params) const override { return BuildSql(Params); }
    QBSLPartnerRows::TTermColumns TermColumns() const override;
    QStringList Titles() const override;
    // The titles stand in the fixed-pitch gothic.
    void ShowTitles() override;
    void ShowOwnButtons(bool Peer, bool EBook) override;
    bool OffersConditionSearch() const override;
    Word AskConditions(TQBSLPartner_AP_Rec& Conditions) override;
    QString PartnerKind() const override { return QStringLiteral("S"); }
    // A column moved by the user gives the focus back to the code field.
    void ColumnDragged(TssStringGrid* Grid) override;
    // The request keeps a value's leading blanks; only trailing ones go.
    bool CorporateTrimsLeading() const override { return false; }
    // Esc has no answer of its own here: the list ends by its keys, its
    // buttons or its window's close, and Esc leaves it open.
    bool OffersEscape() const override { return false; }

private:
    QString MenuId() const;
};
