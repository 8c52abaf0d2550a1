#pragma once
// TDMQBPRMSLIP_Rcv: the receipt and payment list entry services of the slip
// model. The list screens enter one row (TSlipRcv_Rec) per partner and
// trade; these operations fill a row from the masters, check it, ask what to
// do with rows that fall into an invoice already issued, and turn the list
// into receipt or payment slips stored in one go (with the counter slip of
// an offset). Kind is 1 for receipts and 2 for payments throughout.
//
// It works on one model: TDMQBPRMSLIP_Rcv(Model).RCV_MakeSlip(1, List).
#include "masters/QBSlipRecords.h"

#include <QString>

class TDMQBPRMSLIP;
class TObj_List;

class TDMQBPRMSLIP_Rcv {
public:
    explicit TDMQBPRMSLIP_Rcv(TDMQBPRMSLIP* Model) : DMQBPRMSLIP(Model) {}

    // Code: customer / supplier / staff code; a code not found changes nothing.
    void RCV_SetTokuInfo(int Code, TSlipRcv_Rec& RRec);
    void RCV_SetSiireInfo(int Code, TSlipRcv_Rec& RRec);
    void RCV_SetTantoInfo(int Code, TSlipRcv_Rec& RRec);
    void RCV_SetCmtxRIT(int Kind, TSlipRcv_Rec& RRec);
    // Always empty: list-entered receipts and payments get no slip number.
    QString RCV_GetSlipNo(int Kind, TObj_List* AList);
    // Shows the first error and answers false with ErrNo the field to go
    // back to (1 partner, 2 date, 3 trade kind, 4 amount, 5 fee, 6 offset
    // amount, 7 bill date, 8 counter partner, 9 tax code); 0 and true when
    // the row passes.
    bool RCV_TotalCheck(int Kind, const TSlipRcv_Rec& RRec, int& ErrNo);
    bool RCV_CheckTokuCD(int Code);
    bool RCV_CheckSireCD(int Code);
    // AList: TSlipRcv_Rec rows; false when the user cancelled a question.
    bool RCV_CheckBil(int Kind, TObj_List* AList);
    // Builds the slips of the rows and stores them; true when stored.
    bool RCV_MakeSlip(int Kind, TObj_List* AList);
    void MakeRcvSlip(int Kind, const TSlipRcv_Rec& RRec, bool Automatic);
    // The counter slip's row trade number on side Kind (1 receipts, 2
    // payments) for a row of trade number TrdNo: TrdNo itself where that
    // side has an offset trade (class 9) of that number, else the number of
    // its first offset trade in use.
    int CounterOffsetTradeNo(int Kind, int TrdNo);
    void RCV_SetMeisai(int Kind, bool IsFurikomi, const TSlipRcv_Rec& RRec, TSlip_Rec& SRec);
    QString RCV_GetWTax2(int Kind, bool IsFurikomi, const TSlipRcv_Rec& RRec);
    // The line's trade kind from the trade-kind list of the slip kind.
    void SetRcvLineTrade(int Kind, bool IsFurikomi, const TSlipRcv_Rec& RRec, TMeisai_Rec& MRec);

private:
    TDMQBPRMSLIP* DMQBPRMSLIP;
    void SetRcvSlipHead(int Kind, const TSlipRcv_Rec& RRec, bool Automatic, TSlip_Rec& SRec);
};
