#include "slips/TDM_TRADKIND.h"

#include "controls/ssButtons.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Forms.h"
#include "shell/QBMessage.h"
#include "shell/TObj_DBList.h"

#include <cstdint>

TDM_TRADKIND* DM_TRADKIND = nullptr;

TDM_TRADKIND::TDM_TRADKIND(TComponent* AOwner) : TDM_001(AOwner)
{
    qryTradKind = new TFDQuery(this);
    qryTradKind->SetName(QStringLiteral("qryTradKind"));
    qryTradKind->SQL->SetText(QStringLiteral("SELECT * FROM QB_TRADKIND ORDER BY TRADE_SEQ"));
    DBList = new TObj_DBList;
    NameList = new TStringList;
    DataModuleCreate(this);
}

TDM_TRADKIND::~TDM_TRADKIND()
{
    delete NameList;
    delete DBList;
}

void TDM_TRADKIND::Refresh()
{
    try {
        try {
            DBList->CreateList(qryTradKind, QStringLiteral("TRADE_SEQ"));
        } catch (...) {
            qryTradKind->Close();
            throw;
        }
        qryTradKind->Close();
    } catch (...) {
        // Without trade kinds the import cannot go on: the program ends.
        ErrorMessage(QStringLiteral("取引区分マスタの読み込みに失敗しました"), {dbkOk}, dbkOk, 702);
        if (TForm* main = TssButton::MainForm())
            main->Close();
        throw;
    }
    FListCount = DBList->RecordCount();
    if (FListCount != 0) {
        FMinSeq = DBList->GetInteger(0, QStringLiteral("TRADE_SEQ"));
        FMaxSeq = DBList->GetInteger(FListCount - 1, QStringLiteral("TRADE_SEQ"));
    }
}

QString TDM_TRADKIND::AsString(int TradeSeq, const QString& FieldName) const
{
    if (!InRange(TradeSeq))
        return QString();
    return DBList->AsString(QString::number(TradeSeq), FieldName);
}

int TDM_TRADKIND::AsInteger(int TradeSeq, const QString& FieldName) const
{
    if (!InRange(TradeSeq))
        return 0;
    return DBList->AsInteger(QString::number(TradeSeq), FieldName);
}

Currency TDM_TRADKIND::AsCurrency(int TradeSeq, const QString& FieldName) const
{
    if (!InRange(TradeSeq))
        return Currency();
    return DBList->AsCurrency(QString::number(TradeSeq), FieldName);
}

double TDM_TRADKIND::AsFloat(int TradeSeq, const QString& FieldName) const
{
    if (!InRange(TradeSeq))
        return 0;
    return DBList->AsFloat(QString::number(TradeSeq), FieldName);
}

TDateTime TDM_TRADKIND::AsDateTime(int TradeSeq, const QString& FieldName) const
{
    if (!InRange(TradeSeq))
        return 0;
    return DBList->AsDateTime(QString::number(TradeSeq), FieldName);
}

void TDM_TRADKIND::MakeTradeNameList(TTradeNameList_Mode ListMode)
{
    QString column;
    switch (ListMode) {
    case tnlMode_NM: column = QStringLiteral("TRADE_NM"); break;
    case tnlMode_SNM: column = QStringLiteral("TRADE_SNM"); break;
    case tnlMode_SNM2: column = QStringLiteral("TRADE_SNM2"); break;
    }
    NameList->Clear();
    for (int i = 0; i < DBList->RecordCount(); ++i) {
        const QString key = QString::number(DBList->GetInteger(i, QStringLiteral("KND_SEL_TRADE"))) +
                            QLatin1Char('/') + DBList->GetString(i, column);
        // The TRADE_SEQ rides along as the line's object.
        const std::intptr_t seq = DBList->GetInteger(i, QStringLiteral("TRADE_SEQ"));
        NameList->AddObject(key, reinterpret_cast<TObject*>(seq));
    }
    NameList->Sort();
}

int TDM_TRADKIND::TradeNmToTradeSeq(int KndSelTrade, const QString& TradeNm) const
{
    if (NameList->Count() == 0)
        throw Exception(QStringLiteral("リスト未作成（MakeTradeNameListを行ってください）"));
    const QString key = QString::number(KndSelTrade) + QLatin1Char('/') + TradeNm;
    int index = 0;
    if (!NameList->Find(key, index))
        return 0;
    return int(reinterpret_cast<std::intptr_t>(NameList->Objects(index)));
}
