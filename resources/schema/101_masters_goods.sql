-- Unit names offered by the unit list of the goods master and the slip
-- entries: UNIT_SEQ orders them.
CREATE TABLE QB_UNITMSTR (
    UNIT_SEQ INTEGER DEFAULT 0 NOT NULL,
    UNIT_NM  VARCHAR(6) DEFAULT '' NOT NULL,
    CONSTRAINT PK_QB_UNITMSTR PRIMARY KEY (UNIT_SEQ)
);

-- The bulk goods deletion of the tool menu ("商品の一括削除"), so that a
-- role can be given it; listed with the auxiliary functions.
INSERT INTO QB_MENUMSTR VALUES (1205, 'Z2_5', '商品の一括削除', 192, 1205, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0);
