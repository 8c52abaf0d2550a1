/*
 * Binds the goods group screen to its menu id, which depends on the program variant, and passes
 * the link and reference work of the code grid base to DMQB_MASTER, one call per override.
 */
#include "masters/QBRCGOODSGRP.h"

#include "core/TDMQB_MASTER.h"
#include "shell/QBCommon.h"

TFMQBRCGOODSGRP::TFMQBRCGOODSGRP(TComponent* AOwner)
    : TFMQBRCCodeGridMaster(AOwner, QStringLiteral("TFMQBRCGOODSGRP"), QStringLiteral("sgrGodsGR"))
{
    ApplyWords();
    DoCreate();
}

TFMQBRCGOODSGRP::~TFMQBRCGOODSGRP()
{
    DoDestroy();
}

QString TFMQBRCGOODSGRP::MenuIdOf() const
{
    return GetProgramVariant() != 0 ? QStringLiteral("C6") : QStringLiteral("H4_1");
}

void TFMQBRCGOODSGRP::InsLink(int Code)
{
    DMQB_MASTER->InsGDGRLINK(Code);
}

void TFMQBRCGOODSGRP::DelRefs(int Code)
{
    DMQB_MASTER->DelGoodsGRRec(Code);
}

void TFMQBRCGOODSGRP::DelLink(int Code)
{
    DMQB_MASTER->DelGDGRLINK(Code);
}
