/*
 * Reads the two tax-rate tables of the control row into memory and answers questions about them
 * from there. Refresh is the only method that queries the database; the others work on the dates
 * and rates it left, so it has to run first and again after the row changes. The lookups by date
 * go through TableAt, which picks one table or raises, while the list and IsExist look at both
 * tables whatever their dates.
 */
#include "core/TDMQB_CmtxInfo.h"

#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <QtMath>
#include <algorithm>
#include <vector>

namespace {
constexpr int CmtxInfoUnusedRate = 10000;
}

TDMQB_CmtxInfo::TDMQB_CmtxInfo(TComponent* AOwner) : TDM_001(AOwner)
{
    qryCtrl = new TFDQuery(this);
    qryCtrl->SetName(QStringLiteral("qryCtrl"));
    qryCtrl->SQL->Text = QStringLiteral(
        "SELECT OLD_CMTX_YMD, OLD_CMTX_RIT1, OLD_CMTX_RIT2, OLD_CMTX_RIT3, OLD_CMTX_RIT4, OLD_CMTX_RIT5, "
        "NEW_CMTX_YMD, NEW_CMTX_RIT1, NEW_CMTX_RIT2, NEW_CMTX_RIT3, NEW_CMTX_RIT4, NEW_CMTX_RIT5 "
        "FROM QB_CTRLINFO WHERE REC_NO = 1");
    DataModuleCreate(this);
}

TDMQB_CmtxInfo::~TDMQB_CmtxInfo()
{
    DataModuleDestroy(this);
}

void TDMQB_CmtxInfo::Refresh()
{
    qryCtrl->Close();
    qryCtrl->Open();
    auto num = [this](const QString& col) {
        // Rates may be stored with decimals; they are whole hundredths.
        return qRound(static_cast<double>(qryCtrl->FieldByName(col)->AsFloat));
    };
    // Without a control row both dates become 0, so a later lookup by date raises in TableAt
    // instead of using rates from an earlier Refresh.
    if (qryCtrl->Eof()) {
        FOldYmd = FNewYmd = 0;
        FOldRit.fill(CmtxInfoUnusedRate);
        FNewRit.fill(CmtxInfoUnusedRate);
    } else {
        FOldYmd = num(QStringLiteral("OLD_CMTX_YMD"));
        FNewYmd = num(QStringLiteral("NEW_CMTX_YMD"));
        for (int i = 0; i < 5; ++i) {
            FOldRit[i] = num(QStringLiteral("OLD_CMTX_RIT") + QString::number(i + 1));
            FNewRit[i] = num(QStringLiteral("NEW_CMTX_RIT") + QString::number(i + 1));
        }
    }
    qryCtrl->Close();
}

const std::array<int, 5>* TDMQB_CmtxInfo::TableAt(int TargetYmd) const
{
    if (FOldYmd <= 0 && FNewYmd <= 0)
        throw Exception(QStringLiteral("消費税情報が設定されていません。"));
    const bool oldApplies = FOldYmd > 0 && FOldYmd <= TargetYmd;
    const bool newApplies = FNewYmd > 0 && FNewYmd <= TargetYmd;
    // With starts 20140401 and 20191001, the date 20190930 gets the old table and 20191001 the new
    // one. Equal start dates give the new table.
    if (oldApplies && newApplies)
        return FNewYmd >= FOldYmd ? &FNewRit : &FOldRit;
    if (newApplies)
        return &FNewRit;
    if (oldApplies)
        return &FOldRit;
    return nullptr;
}

bool TDMQB_CmtxInfo::Check_GoodsCmtxNo(int CmtxNo, int TargetYmd, int& CmtxRit)
{
    const std::array<int, 5>* table = TableAt(TargetYmd);
    // The range check must precede the index CmtxNo - 1. On False CmtxRit keeps the caller's
    // value.
    if (!table || CmtxNo < 1 || CmtxNo > 5)
        return false;
    const int rate = (*table)[CmtxNo - 1];
    if (rate == CmtxInfoUnusedRate)
        return false;
    CmtxRit = rate;
    return true;
}

bool TDMQB_CmtxInfo::Check_GoodsCmtxNo_Ex(int CmtxNo, int TargetYmd, int& CmtxRit)
{
    // Answered before TableAt is reached, so number 0 works even when no start date is set.
    if (CmtxNo == 0) {
        CmtxRit = 0;
        return true;
    }
    return Check_GoodsCmtxNo(CmtxNo, TargetYmd, CmtxRit);
}

void TDMQB_CmtxInfo::Make_CmtxRitList(TStrings* AList, TStrings* DBValues, bool AddAutoJudge)
{
    if (AList)
        AList->Clear();
    if (DBValues)
        DBValues->Clear();
    if (AddAutoJudge) {
        if (AList)
            AList->Add(QStringLiteral("日付判定"));
        // No real rate can share this value, because the loop below skips it as an unused slot.
        if (DBValues)
            DBValues->Add(QString::number(CmtxInfoUnusedRate));
    }
    std::vector<int> rates;
    for (const auto* table : {&FOldRit, &FNewRit})
        for (int rate : *table)
            if (rate != CmtxInfoUnusedRate && std::find(rates.begin(), rates.end(), rate) == rates.end())
                rates.push_back(rate);
    std::sort(rates.begin(), rates.end(), std::greater<int>());
    for (int rate : rates) {
        // 800 becomes "  8.0%". Both lists grow in step, so an index in one fits the other.
        if (AList)
            AList->Add(Format(QStringLiteral("%5.1f"), rate / 100.0) + u'%');
        if (DBValues)
            DBValues->Add(QString::number(rate));
    }
}

bool TDMQB_CmtxInfo::Check_CmtxRit(int CmtxRit, int TargetYmd)
{
    // Without this test an unused slot would match as if it were a rate.
    if (CmtxRit == CmtxInfoUnusedRate)
        return false;
    const std::array<int, 5>* table = TableAt(TargetYmd);
    return table && std::find(table->begin(), table->end(), CmtxRit) != table->end();
}

bool TDMQB_CmtxInfo::IsExist(int CmtxRit)
{
    if (CmtxRit == CmtxInfoUnusedRate)
        return false;
    return std::find(FOldRit.begin(), FOldRit.end(), CmtxRit) != FOldRit.end() ||
           std::find(FNewRit.begin(), FNewRit.end(), CmtxRit) != FNewRit.end();
}
