#pragma once
// After a store of a slip screen: the server edition numbers a slip typed
// without a number (TypedNo empty) while storing it, so the number that
// the model's slip Index got is said, as a new slip shows its number
// beforehand in the standalone edition.
#include <QString>

class TDMQBPRMSLIP;

void QBTellStoredSlipNo(TDMQBPRMSLIP* Model, const QString& TypedNo, int Index);
