#pragma once
// TDMQBRNSLIPPay: the payment posting (kind 8, the supplier side): lines by
// way of settlement into QB_SIREAMNT, the supplier's payable balance and
// bill balance in QB_SIREMSTR, the paid amount by due date, the month report
// mark, the control row and the ledger reprint mark (also on a peer PC).
// Created, run once and freed by the posting frame inside its transaction.
#include "slips/TDMQBRNSLIPRcvPay.h"

class TDMQBRNSLIPPay : public TDMQBRNSLIPRcvPay {
public:
    explicit TDMQBRNSLIPPay(TComponent* AOwner = nullptr) : TDMQBRNSLIPRcvPay(AOwner, 0) {}
    Currency& W_Siharai = W_Total;
    Currency& W_TegataSiharai = W_Tegata;
};
