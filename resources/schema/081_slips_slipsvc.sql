-- Per-user last slip numbers of receipts and payments: every numbering kind
-- keeps its last number in the control row (one series for the company) and
-- in the user's row (a series per user); the user rows lacked these two.
ALTER TABLE QB_PSWDMSTR ADD RCV_SLIPNO VARCHAR(6) DEFAULT '' NOT NULL;
ALTER TABLE QB_PSWDMSTR ADD PAY_SLIPNO VARCHAR(6) DEFAULT '' NOT NULL;
