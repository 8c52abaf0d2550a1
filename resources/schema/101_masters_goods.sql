-- Unit names offered by the unit list of the goods master and the slip
-- entries: UNIT_SEQ orders them.
CREATE TABLE QB_UNITMSTR (
    UNIT_SEQ INTEGER DEFAULT 0 NOT NULL,
    UNIT_NM  VARCHAR(6) DEFAULT '' NOT NULL,
    CONSTRAINT PK_QB_UNITMSTR PRIMARY KEY (UNIT_SEQ)
);
