-- Standard slip outlines ("伝票摘要"): the phrases a slip screen offers for
-- its outline, per kind (1 sales slips and warehouse issues, 2 purchase
-- slips, warehouse receipts and transfers, 3 receipts, 4 payments). The
-- rows exist from the start; the maintenance screen only changes OTLN.
CREATE TABLE QB_TEKIMSTR (
    KND_OTLN INTEGER DEFAULT 0 NOT NULL,
    ROW_NO   INTEGER DEFAULT 0 NOT NULL,
    OTLN     VARCHAR(52) DEFAULT '' NOT NULL,
    CONSTRAINT PK_QB_TEKIMSTR PRIMARY KEY (KND_OTLN, ROW_NO)
);

-- A new company has 99 empty phrases of each kind.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE K INTEGER = 1;
DECLARE R INTEGER;
BEGIN
    WHILE (K <= 4) DO
    BEGIN
        R = 1;
        WHILE (R <= 99) DO
        BEGIN
            INSERT INTO QB_TEKIMSTR (KND_OTLN, ROW_NO, OTLN) VALUES (:K, :R, '');
            R = R + 1;
        END
        K = K + 1;
    END
END^
SET TERM ; ^
