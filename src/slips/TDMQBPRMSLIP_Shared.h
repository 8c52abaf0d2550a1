#pragma once
// File-level helpers that the TDMQBPRMSLIP units share: the column copies
// and row loops that the stored, work (imported) and stock slip tables have
// in common, the repair of imported slips, and the first change rules.
// Not part of the slip model's interface: include it from TDMQBPRMSLIP*.cpp only.
#include "masters/QBSlipRecords.h"

#include <functional>

class TDMQBPRMSLIP;
class TErrorTypes;
class TFDQuery;
class TObj_List;

// Header columns every slip table has, from DENPYO_ID to TANTO_NM.
void SlipShared_ReadHeadCols(TFDQuery* Q, TSlip_Rec& S);
// Entry, update and delete stamps (INP_DATE to COMPUTER_NM).
void SlipShared_ReadStampCols(TFDQuery* Q, TSlip_Rec& S);
// Input system, temporary mark and the codes as shown (KND_INP_SYSTEM to
// DSP_CLSS_CD); estimates have them too.
void SlipShared_ReadInputCols(TFDQuery* Q, TSlip_Rec& S);
// The work-table columns of an imported slip header, and the keys it was
// read under (to find the stored slip it replaces).
void SlipShared_ReadWKDenpyoCols(TFDQuery* Q, TSlip_Rec& S);
// Goods columns every line table has: codes, group, names, quantities, text.
void SlipShared_ReadGoodsCols(TFDQuery* Q, TMeisai_Rec& M);

// Each row of Q (already positioned) as a new line of List: Fill copies the
// columns; WithDataSeq adds the work table's DATA_SEQ.
void SlipShared_ReadMeisaiRows(TFDQuery* Q, TObj_List* List, bool WithDataSeq,
                               const std::function<void(TFDQuery*, TMeisai_Rec&)>& Fill);
// Each row of Q as a warehouse line of the slip line its MEISAI_NO names
// (a row naming no line raises the list's index error).
void SlipShared_ReadSokoRows(TFDQuery* Q, const TSlip_Rec& S, bool WithDataSeq,
                             const std::function<void(TFDQuery*, TSokoMeisai_Rec&)>& Fill);
// Each row of Q as a bill of S, then the first bill's date, number and
// settlement date into the slip's entry fields.
void SlipShared_ReadTegataRows(TFDQuery* Q, TSlip_Rec& S, bool WithDataSeq,
                               const std::function<void(TFDQuery*, TTegata_Rec&)>& Fill);

// Imported slips: staff, department and customer class that are in error or
// switched off become the "none" codes.
void SlipShared_RepairImportedHead(TDMQBPRMSLIP& DM, TSlip_Rec& S, const TErrorTypes& ErrTypes);
// Imported slips: each line's goods (by GOODS_CD when ByGoodsCd, else by
// INP_GOODS_CD) and goods group; WithKind also clears a line kind in error.
void SlipShared_RepairImportedLines(TDMQBPRMSLIP& DM, TSlip_Rec& S, const TErrorTypes& ErrTypes, bool ByGoodsCd,
                                    bool WithKind);

// This PC is a peer PC that sends its slips to the master PC.
bool SlipShared_IsPeerPc();
// The change rules goods slips and stock slips share: not a slip already
// sent from a peer PC, not deleted, not a replaced or deleted version, not
// the "no customer" code.
bool SlipShared_CanModifyBase(const TSlip_Rec& SRec);
