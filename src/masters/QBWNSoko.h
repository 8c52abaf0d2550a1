#pragma once
// TFMQBWNSoko: "倉庫一覧", the warehouses of the kinds a caller asks for,
// one tab per kind (with consignment stock), and the tab "検索" with the
// conditions of the search dialog TFMQBAPSokoHD. Warehouses are seen by
// every access group.
#include "masters/QBWNCodeList.h"

class TssTabControl;

enum TSokoType { stJisha = 0, stTokui = 1, stSire = 2 };

// A set of warehouse kinds.
struct TSokoTypes {
    unsigned Bits = 0;
    TSokoTypes() = default;
    TSokoTypes(std::initializer_list<TSokoType> Types)
    {
        for (TSokoType t : Types)
            Include(t);
    }
    bool Contains(TSokoType T) const { return (Bits & (1u << T)) != 0; }
    void Include(TSokoType T) { Bits |= 1u << T; }
    void Exclude(TSokoType T) { Bits &= ~(1u << T); }
    bool Empty() const { return Bits == 0; }
    bool operator==(const TSokoTypes&) const = default;
};

// The warehouse search conditions.
struct TSokoSearch {
    int SokoCD_ST = 0;   // first code, 0 from the beginning
    int SokoCD_ED = 0;   // last code, 0 to the end
    char16_t SokoNm[25] = {}; // part of the name, empty any
    TSokoTypes SokoTypes;
    int TokuCD = 0; // customer whose warehouses are searched, 0 any
    int SireCD = 0; // supplier whose warehouses are searched, 0 any
};

class TFMQBWNSoko : public TFMQBWNCodeList {
    Q_OBJECT

public:
    explicit TFMQBWNSoko(TComponent* AOwner = nullptr);
    ~TFMQBWNSoko() override;

    // 13: LK_Code is the chosen warehouse; any other answer leaves it.
    Word Execute(TSokoTypes LK_SokoTypes, int& LK_Code);

    TssTabControl* tabMain = nullptr;
    // The kinds asked for (own warehouses only without consignment stock),
    // the kind of each tab (0: "全て", -1: "検索") and the conditions.
    TSokoTypes FSokoTypes;
    QList<int> TabKinds;
    TSokoSearch FSearch;
    bool FUseAzuStock = false;

    // Shows tab Index and its rows.
    void SelectTab(int Index);
    // F6: the next tab, from the last to the first.
    void NextTab();
    // F8: the search dialog; on 13 the tab "検索".
    void OpenSearch();
    int CurrentTabKind() const;

protected:
    QString ListCaption() const override { return QStringLiteral("倉庫一覧"); }
    QList<TColumn> Columns() const override;
    QString CodeField() const override { return QStringLiteral("SOKO_CD"); }
    int CodeDigits() const override { return 6; }
    QString BuildSelect(QVariantList& Params) const override;
    QString Alias() const override { return QStringLiteral("S"); }
    QString OwnMenuId() const override { return QString(); }
    QString CellText(const TColumn& Column, TFDQuery& Query) const override;
    void BeforeLoad() override;
    bool MemberKey(Word Key) override;
    int GridTop() const override;
    void SetKeys() override;

public:
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    void BuildTabs();
    bool FChangingTab = false;
    int FPartnerWidth = 80;
};
