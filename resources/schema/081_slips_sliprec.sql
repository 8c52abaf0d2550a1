-- The composition of set goods: one row per component of a set, in its
-- position order (SET_EDA_NO 1..n). GOODS_SU is the component quantity in
-- one set, stored times 10,000 like every quantity.
CREATE TABLE QB_GODSSET (
    SET_GOODS_SEQ INTEGER DEFAULT 0 NOT NULL,
    SET_EDA_NO    INTEGER DEFAULT 0 NOT NULL,
    GOODS_SEQ     INTEGER DEFAULT 0 NOT NULL,
    GOODS_SU      BIGINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_GODSSET PRIMARY KEY (SET_GOODS_SEQ, SET_EDA_NO)
);
CREATE INDEX IX_QB_GODSSET_GOODS ON QB_GODSSET (GOODS_SEQ);
