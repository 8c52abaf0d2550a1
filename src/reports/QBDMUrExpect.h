#pragma once
// The data of the sales forecast rankings: the keys of the login user's
// access group and their estimate totals (QB_ESTMAMNT) of the current
// fiscal year, of the two rate bases (the twelve months up to the current
// month and up to the month before), of the next and of the previous
// fiscal year. TDMUrTokuExpect reads customers (record kind 1) with their
// short names and visibility, TDMUrTantExpect staff (record kind 2). The
// statements name their columns alike (CODE, NAME, NAME2, IS_DSP, KEY_CD,
// PROC_YM and the sums), so that one list builder serves both. The
// access-group code is a bound parameter.
#include "util/TDM_001.h"

class TFDQuery;

class TDMUrExpect : public TDM_001 {
public:
    ~TDMUrExpect() override;

    TFDQuery* qryTouki = nullptr;
    TFDQuery* qryToukiTrn = nullptr;
    TFDQuery* qryKijun_Jsk = nullptr;
    TFDQuery* qryKijun_Ysk = nullptr;
    TFDQuery* qryRaiki = nullptr;
    TFDQuery* qryZenki = nullptr;

    // The current fiscal year LK_Start..LK_End and both rate bases; opens
    // qryTouki, qryToukiTrn, qryKijun_Jsk and qryKijun_Ysk.
    void Execute1(int LK_Start, int LK_End);
    // The next fiscal year (qryRaiki) / the previous one (qryZenki).
    void Execute2(int LK_Start, int LK_End);
    void Execute3(int LK_Start, int LK_End);
    void AllClose();
    // Record kind of the key (1 customers, 2 staff).
    int KndRec() const { return FKndRec; }

protected:
    TDMUrExpect(TComponent* AOwner, int KndRec);
    // Replaces the statements of the six queries.
    void SetStatements(const QString& Keys, const QString& Trn, const QString& Kijun, const QString& Raiki,
                       const QString& Zenki);

private:
    int FKndRec;
};

class TDMUrTokuExpect : public TDMUrExpect {
public:
    explicit TDMUrTokuExpect(TComponent* AOwner = nullptr);
    ~TDMUrTokuExpect() override;
};

class TDMUrTantExpect : public TDMUrExpect {
public:
    explicit TDMUrTantExpect(TComponent* AOwner = nullptr);
    ~TDMUrTantExpect() override;
};
