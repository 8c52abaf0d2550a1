#pragma once
// The layout record of the current row of a query on QB_PRLAYOUT (its
// key, kind, name, dates and flags; the printer values are not in the
// row's columns the query needs).
#include "documents/QBXMLCMNREC.h"

class TFDQuery;

// The columns the query must hold.
inline constexpr const char* kDesignLayoutRowColumns =
    "LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, UPDATE_YMD, IS_DOT, IS_VRM_FORM, IS_MUKO, DSP_ORDER, IS_AVAILABLE, CNT_LINES,"
    " IS_CSTM_FORM, IS_HYOSI, KND_PRT_ORDER, IS_PRT_HIKAE_WITH_SOFU, IS_COLOR_OVL, OVL_COLOR";

TCstmFormRec DesignLayoutRowOf(TFDQuery& Q);
