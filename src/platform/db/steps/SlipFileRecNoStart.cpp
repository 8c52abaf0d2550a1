// The journal file history takes its numbers from GEN_QB_SLIPFILE: a
// company that already holds history rows starts the generator at its
// highest number, so that the next row never collides with an old one.
#include "platform/db/DbCreate.h"

#include "platform/db/FDConnection.h"

void SchemaStep_SlipFileRecNoStart(TFDConnection& Conn)
{
    Conn.ExecSQLScalar(QStringLiteral("SELECT GEN_ID(GEN_QB_SLIPFILE, COALESCE(MAX(REC_NO), 0) - GEN_ID(GEN_QB_SLIPFILE, 0)) "
                                      "FROM QB_SLIPFILE"));
}
