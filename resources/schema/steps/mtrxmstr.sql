-- The scale of the distribution charts: three boundary rows, RANK_NO 1 the
-- highest and 3 the lowest. Per subject (customers, goods, goods groups) a
-- boundary of the average monthly sales in thousand yen and the boundaries
-- of the growth rate and of the gross-profit rate in hundredths of a
-- percent (110.5 % is 11050). The rows come in a step of their own.
CREATE TABLE QB_MTRXMSTR (
    RANK_NO                 INTEGER DEFAULT 0 NOT NULL,
    TOKUISAKI_AVG_GAK       NUMERIC(18,4) DEFAULT 0 NOT NULL,
    TOKUISAKI_UR_NOBI_RIT   INTEGER DEFAULT 0 NOT NULL,
    TOKUISAKI_ARARI_RIT     INTEGER DEFAULT 0 NOT NULL,
    GOODS_AVG_GAK           NUMERIC(18,4) DEFAULT 0 NOT NULL,
    GOODS_UR_NOBI_RIT       INTEGER DEFAULT 0 NOT NULL,
    GOODS_ARARI_RIT         INTEGER DEFAULT 0 NOT NULL,
    GOODS_GR_AVG_GAK        NUMERIC(18,4) DEFAULT 0 NOT NULL,
    GOODS_GR_UR_NOBI_RIT    INTEGER DEFAULT 0 NOT NULL,
    GOODS_GR_ARARI_RIT      INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_MTRXMSTR PRIMARY KEY (RANK_NO)
);
