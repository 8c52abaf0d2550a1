#pragma once
// TDM_TRADKIND: the trade kind master QB_TRADKIND in memory, for the trade
// import, which asks for trade kinds many times per imported row. Refresh
// loads every row once, keyed by TRADE_SEQ; the As... lookups answer a
// field of one trade kind without going to the database. After
// MakeTradeNameList a (selection kind, name) pair is turned back into a
// TRADE_SEQ.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QString>

class TFDQuery;
class TObj_DBList;
class TStringList;
using TDateTime = double;

// Which name column builds the name list: TRADE_NM, TRADE_SNM, TRADE_SNM2.
enum TTradeNameList_Mode { tnlMode_NM, tnlMode_SNM, tnlMode_SNM2 };

class TDM_TRADKIND : public TDM_001 {
public:
    explicit TDM_TRADKIND(TComponent* AOwner = nullptr);
    ~TDM_TRADKIND() override;

    // (Re)loads the table. A failed load shows "取引区分マスタの読み込みに失
    // 敗しました" (702), closes the main window and raises again.
    void Refresh();

    // Field FieldName of trade kind TradeSeq; the empty text or 0 for a
    // TradeSeq outside the loaded range (no lookup) or not loaded.
    QString AsString(int TradeSeq, const QString& FieldName) const;
    int AsInteger(int TradeSeq, const QString& FieldName) const;
    Currency AsCurrency(int TradeSeq, const QString& FieldName) const;
    double AsFloat(int TradeSeq, const QString& FieldName) const;
    TDateTime AsDateTime(int TradeSeq, const QString& FieldName) const;

    // Builds NameList: "KND_SEL_TRADE/name" of every row with its TRADE_SEQ.
    void MakeTradeNameList(TTradeNameList_Mode ListMode);
    // TRADE_SEQ of the trade kind with that selection kind and name, 0 when
    // there is none. Raises Exception "リスト未作成（MakeTradeNameListを行っ
    // てください）" while NameList is empty.
    int TradeNmToTradeSeq(int KndSelTrade, const QString& TradeNm) const;

    int ListCount() const { return FListCount; }
    int MinSeq() const { return FMinSeq; }
    int MaxSeq() const { return FMaxSeq; }

    TFDQuery* qryTradKind = nullptr;
    TObj_DBList* DBList = nullptr;
    TStringList* NameList = nullptr;

private:
    int FListCount = 0;
    int FMinSeq = 0;
    int FMaxSeq = 0;
    bool InRange(int TradeSeq) const { return TradeSeq >= FMinSeq && TradeSeq <= FMaxSeq; }
};

// The module of the trade import (null until it is created).
extern TDM_TRADKIND* DM_TRADKIND;
