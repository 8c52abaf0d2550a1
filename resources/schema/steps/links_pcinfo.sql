-- Settings of one workstation of the company, one row per computer name:
-- the fixed folder of the shared journal link and the folder of the trade
-- CSV import. The journal file history numbers its rows from a generator.
CREATE TABLE QB_PCINFO (
    COMPUTER_NM         VARCHAR(100) NOT NULL,
    KYOYU_RENDO_PATH    VARCHAR(256) DEFAULT '' NOT NULL,
    IMPORT_TRD_CSV_PATH VARCHAR(256) DEFAULT '' NOT NULL,
    CONSTRAINT PK_QB_PCINFO PRIMARY KEY (COMPUTER_NM)
);
CREATE SEQUENCE GEN_QB_SLIPFILE;
