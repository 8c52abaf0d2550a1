#pragma once
// The partner lists of the e-book viewer edition: TPSQBSLTOKU "得意先一覧"
// and TPSQBSLSIIRE "仕入先一覧" - the partners with code, initial, name and
// branch only, every partner but the sundry one (no access groups, hidden
// ones included), single (Execute) or multiple selection of up to 1000
// (Execute2). The frame, tabs, code field, rows, sorting and layout are the
// partner lists' own; the keys and buttons those of the viewer's lists.
#include "inquiry/PSQBViewerList.h"
#include "masters/QBSLPartnerRows.h"

#include <functional>

class TStringList;

class TPSQBSLPartnerList : public TPSQBViewerList<TQBSLPartnerRowList<TQBSLPartnerRow>> {
    Q_OBJECT

public:
    ~TPSQBSLPartnerList() override;

    // 13: LK_Code is the chosen partner; 115 ended without a choice; 121
    // "ﾌﾙﾒﾆｭｰ"; 0 closed otherwise.
    Word Execute(int& LK_Code);
    // Multiple selection: LK_CodeList comes in marked and, on 13, holds the
    // chosen codes.
    Word Execute2(TStringList* LK_CodeList);

    static const QStringList& ColumnFields();
    // The statement and its values of the current tab, conditions and sort.
    QString BuildSql(QVariantList& Params) const;
    // Loads the rows of the current tab now (the first activation does it).
    void Reload() { LoadRows(); }

    // The search-condition dialog (tests answer it). Default: the partner
    // search dialog of the list's side.
    using TSearchFunc = std::function<Word(TPSQBSLPartnerList* List, TQBSLPartner_AP_Rec& Conditions)>;
    static void SetSearchFunc(TSearchFunc Func);

    // Customers (true) or suppliers.
    const bool IsTokui;

protected:
    TPSQBSLPartnerList(TComponent* AOwner, bool Tokui, const QString& ClassName, const QString& TabName,
                       const QString& GridName);

    const QStringList& Fields() const override { return ColumnFields(); }
    QString RowQuery(QVariantList& Params) const override { return BuildSql(Params); }
    QStringList Titles() const override;
    // The four columns: the names alone, the branch in a column of its own,
    // the code centred.
    void ReadRow(TFDQuery& Query, const QBSLPartnerRows::TTermColumns& Terms, TQBSLPartnerRow& Row) const override;
    void ShowRow(int Index) override;
    void AlignColumns() override;
    void ShowOwnButtons(bool Peer, bool EBook) override;
    bool OffersConditionSearch() const override { return true; }
    Word AskConditions(TQBSLPartner_AP_Rec& Conditions) override;
    QString PartnerKind() const override { return IsTokui ? QStringLiteral("T") : QStringLiteral("S"); }
    QList<TCorporateInputLine> CorporateLines() const override { return {}; }
};

class TPSQBSLTOKU : public TPSQBSLPartnerList {
    Q_OBJECT

public:
    explicit TPSQBSLTOKU(TComponent* AOwner = nullptr);
    ~TPSQBSLTOKU() override;

    TssTabControl* TabToku = nullptr;
    TssStringGrid* dbgToku = nullptr;
};

class TPSQBSLSIIRE : public TPSQBSLPartnerList {
    Q_OBJECT

public:
    explicit TPSQBSLSIIRE(TComponent* AOwner = nullptr);
    ~TPSQBSLSIIRE() override;

    TssTabControl* TabSire = nullptr;
    TssStringGrid* dbgSire = nullptr;
};
