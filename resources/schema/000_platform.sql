-- Schema of the platform layer: the version of the schema this database
-- was made with. Each subsystem folder adds its own file (100_core.sql ...);
-- the files run in name order when a company database is created.
--
-- Format: one statement at a time, ended by ';'. Trigger and procedure
-- bodies go between "SET TERM ^ ;" and "SET TERM ; ^" and end with '^'.
-- Comments ("--", "/* */") are skipped. Each statement commits on its own.

CREATE TABLE QB_SCHEMAVER (
    REC_NO         INTEGER NOT NULL PRIMARY KEY,
    SCHEMA_VERSION INTEGER NOT NULL,
    CREATED_AT     TIMESTAMP
);
