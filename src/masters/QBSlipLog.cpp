/*
 * Keeps one log writer for the whole program, empty until SetQBSlipLogWriter replaces it.
 */
#include "masters/QBSlipLog.h"

namespace {

TQBSlipLogWriter& SlipLog_Writer()
{
    static TQBSlipLogWriter W;
    return W;
}

} // namespace

void SetQBSlipLogWriter(TQBSlipLogWriter Writer) { SlipLog_Writer() = std::move(Writer); }
const TQBSlipLogWriter& QBSlipLogWriter() { return SlipLog_Writer(); }
