-- The print settings in force (row 0 of QB_PRTSTYLE), with the table's
-- defaults: receipts, transfer request and payment forms and invoices read
-- it. The own company's names come into it when the company is registered.
-- A row that exists stays as it is.
INSERT INTO QB_PRTSTYLE (REC_NO)
    SELECT 0 FROM RDB$DATABASE
    WHERE NOT EXISTS (SELECT 1 FROM QB_PRTSTYLE WHERE REC_NO = 0);
