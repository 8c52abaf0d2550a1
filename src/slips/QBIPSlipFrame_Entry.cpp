// TFMQBIPSlipFrame: how the goods slips are opened (the entry points of the
// slip-entry and stored-slip display controllers, and the trade import).
#include "slips/QBIPSlipFrame.h"

#include "core/TDM_MOSINFO.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssWareki.h"

#include <utility>

void TFMQBIPSlipFrame::TakeCall(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TNotifyEvent OnCloseSlip)
{
    DMQBPRMSlip = Model;
    FModify = LK_Modify;
    FPrint = LK_Print;
    FOnPrevSlip = FOnNextSlip = {};
    FOnPrevSlipWK = FOnNextSlipWK = {};
    FOnPrevSlipCSV = FOnNextSlipCSV = {};
    FOnCloseSlip = std::move(OnCloseSlip);
    RetKey = 0;
    ModelBound();
}

void TFMQBIPSlipFrame::ExecuteIP(TDMQBPRMSLIP* Model)
{
    TakeCall(Model, 0, 0, {});
    Show();
}

void TFMQBIPSlipFrame::ExecuteCR(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TSlip_ChangeEvent OnPrevSlip,
                                 TSlip_ChangeEvent OnNextSlip, TNotifyEvent OnCloseSlip)
{
    TakeCall(Model, LK_Modify, LK_Print, std::move(OnCloseSlip));
    FOnPrevSlip = std::move(OnPrevSlip);
    FOnNextSlip = std::move(OnNextSlip);
    Show();
}

void TFMQBIPSlipFrame::ExecuteReadDataCR(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print,
                                         TWKSlip_ChangeEvent OnPrevSlipWK, TWKSlip_ChangeEvent OnNextSlipWK,
                                         TNotifyEvent OnCloseSlip)
{
    FKnd_ReadData = 1;
    TakeCall(Model, LK_Modify, LK_Print, std::move(OnCloseSlip));
    FOnPrevSlipWK = std::move(OnPrevSlipWK);
    FOnNextSlipWK = std::move(OnNextSlipWK);
    Show();
}

bool TFMQBIPSlipFrame::ExecuteReadDataAuto(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print)
{
    FKnd_ReadData = 2;
    TakeCall(Model, LK_Modify, LK_Print, {});
    ShowModal();
    return FIsRN;
}

void TFMQBIPSlipFrame::ExecuteCSVDataCR(TDMQBPRMSLIP* Model, int LK_Idx, int LK_Modify, int LK_Print,
                                        TCSVSlip_ChangeEvent OnPrevSlipCSV, TCSVSlip_ChangeEvent OnNextSlipCSV,
                                        TNotifyEvent OnCloseSlip)
{
    FKnd_ReadData = 99;
    SlipIndex = LK_Idx;
    IsFromCSV = true;
    TakeCall(Model, LK_Modify, LK_Print, std::move(OnCloseSlip));
    FOnPrevSlipCSV = std::move(OnPrevSlipCSV);
    FOnNextSlipCSV = std::move(OnNextSlipCSV);
    Show();
}

void TFMQBIPSlipFrame::TakeImportModel(TDMQBPRMSLIP* Model)
{
    DMQBPRMSlip = Model;
    IsFromCSV = true;
    ModelBound();
}

bool TFMQBIPSlipFrame::LoadPartnersLastSlip(bool Sales, const TSlip_Rec& Current)
{
    const QString partner = Sales ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    if (ShowMsg(QStringLiteral("当%1の前回入力した伝票を複写します。\n現在入力中のデータは無効となります。ＯＫですか？").arg(partner),
                kBtnOkCancel, kDefOk)
        != static_cast<int>(dmrOk))
        return false;
    auto st = [](int Idx) { return DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QStringLiteral("ST_YMD")) : 0; };
    const QVariant max = DMQBPRMSlip->WorkScalar(
        QStringLiteral("SELECT MAX(DENPYO_ID) FROM %1 WHERE TRD_YMD >= :ST AND CSTM_CD = :C AND KND_DENPYO_INP = :K "
                       "AND KND_MEISAI_INP = :M AND IS_MUKO = 0 AND KND_CMTX_SHIFT > 0")
            .arg(Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO")),
        {st(26), Current.CSTM_CD, Current.KND_DENPYO_INP, Current.KND_MEISAI_INP});
    const QString id = max.isNull() ? QString() : max.toString();
    if (id.isEmpty() || id <= QStringLiteral("00000000000000000")) {
        auto month = [](int Idx) { return DM_MOSINFO ? DM_MOSINFO->ProcYMText(Idx) : QString(); };
        // Cash slips are kinds 1 (sales) and 5 (purchases).
        const bool cash = Current.KND_DENPYO_INP == (Sales ? 1 : 5);
        const QString kind = Sales ? (cash ? QStringLiteral("現金売上伝票") : QStringLiteral("掛売上伝票"))
                                   : (cash ? QStringLiteral("現金仕入伝票") : QStringLiteral("掛仕入伝票"));
        ShowMsg(QStringLiteral("当%1の%2は検索対象月（%3～%4）にはありませんでした。")
                    .arg(partner, kind, month(26), month(62)),
                kBtnOk, kDefOk);
        return false;
    }
    const QString slipNo = FixedToStr(Current.SLIP_NO);
    const int ymd = Current.TRD_YMD;
    DMQBPRMSlip->ClearSlipList();
    DMQBPRMSlip->ReadSlipData2(id, Sales);
    TSlip_Rec s = DMQBPRMSlip->GetSlipRec(0);
    StrToFixed(s.BEFORE_DENPYO_ID, 17, QString());
    StrToFixed(s.GROUP_DENPYO_ID, 17, QString());
    StrToFixed(s.DENPYO_ID, 17, QString());
    s.KND_UPD_DEL = s.IS_MUKO = s.IS_FIRST_DENPYO = s.IS_LAST_DENPYO = 0;
    StrToFixed(s.SLIP_NO, 6, slipNo);
    s.TRD_YMD = ymd;
    s.KND_PRT_DLV = s.KND_PRT_RCT = s.IS_PRT_MONI = s.IS_PRT_NIKKEI = s.IS_PRT_TORIHIKI_MEISAI = 0;
    s.BIL_PRT_YMD = s.MOTO_SEQ = s.KND_KW_CNV = s.EST_SEQ = 0;
    s.BIL_PRT_YOTEI_YMD = s.RCV_PAY_YOTEI_YMD = 0;
    StrToFixed(s.INP_ID, 20, QString());
    StrToFixed(s.PC_ID, 15, QString());
    s.IS_FROM_CSV = 0;
    DMQBPRMSlip->UpdateSlipRec(0, s);
    return true;
}
