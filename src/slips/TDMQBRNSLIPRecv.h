#pragma once
// TDMQBRNSLIPRecv: the receipt posting (kind 4, the customer side): lines by
// way of settlement into QB_TOKUAMNT, the customer's receivable balance and
// bill balance in QB_TOKUMSTR, the collected amount by due date, the month
// report mark, the control row and the invoice and ledger reprint marks.
// Created, run once and freed by the posting frame inside its transaction.
#include "slips/TDMQBRNSLIPRcvPay.h"

class TDMQBRNSLIPRecv : public TDMQBRNSLIPRcvPay {
public:
    explicit TDMQBRNSLIPRecv(TComponent* AOwner = nullptr) : TDMQBRNSLIPRcvPay(AOwner, 1) {}
    // The sums of the slip being posted under their own names.
    Currency& W_Nyukin = W_Total;
    Currency& W_TegataNyukin = W_Tegata;
};
