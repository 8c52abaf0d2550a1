#pragma once
// TKindRec: the business kinds of simplified consumption taxation that a
// report by business kind lists, handed by value from the condition dialog
// to the report. Filled by TDMQB_MASTER::Get_KindArray.
#include <vector>

struct TKindRec {
    // Kind numbers in order: 1..5, or 1..6 for dates from 20150401.
    std::vector<int> KIND_ARRAY;
};
