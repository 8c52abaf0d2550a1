#pragma once
// Counters of the company's control row taken inside a store.
#include <QString>

class TFDConnection;

// Takes the next number of a counter column of the control row (a missing
// value counts from 0) in one statement on C: the row stays locked by C's
// transaction, so a second workstation waits instead of taking the same
// number. The new value is noted for the control-row cache (taken when the
// store commits) and answered. Column is a name of the code's own.
// MarkMastersChanged sets the masters-changed mark (IS_MASTER_UPDATE) in the
// same update, for a store that adds a master: the caller still tells the
// master module (TDMQB_MASTER::NoteMasterUpdate) so its side effects follow.
int CtrlInfo_TakeNumber(TFDConnection* C, const QString& Column, bool MarkMastersChanged = false);
