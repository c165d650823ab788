-- The tables of a test centre's results: one row a sitting, one row a
-- question asked. Running this again changes nothing.

CREATE TABLE IF NOT EXISTS velquora_sittings (
    sitting_id   uuid PRIMARY KEY,
    host         text NOT NULL,
    began        text NOT NULL,
    ended        text NOT NULL,
    test_code    text NOT NULL,
    test_name    text NOT NULL,
    seed         bigint NOT NULL,
    ending       text NOT NULL CHECK (ending IN ('完了', '中断')),
    category1    text NOT NULL,
    hits1        integer,
    possible1    integer,
    score1       integer,
    category2    text NOT NULL,
    hits2        integer,
    possible2    integer,
    score2       integer,
    category3    text NOT NULL,
    hits3        integer,
    possible3    integer,
    score3       integer,
    band         integer,
    comment      text NOT NULL,
    groups       text NOT NULL,
    answers      text NOT NULL,
    milliseconds text NOT NULL,
    extra_time   integer,
    stored_at    timestamptz NOT NULL DEFAULT now()
);

-- A database made before the column of extra time came gets it.
ALTER TABLE velquora_sittings ADD COLUMN IF NOT EXISTS extra_time integer;

CREATE TABLE IF NOT EXISTS velquora_answers (
    sitting_id   uuid NOT NULL REFERENCES velquora_sittings (sitting_id),
    position     integer NOT NULL,
    group_number integer NOT NULL,
    answer       text NOT NULL CHECK (answer IN ('1', '2', '3', 't')),
    milliseconds bigint NOT NULL,
    PRIMARY KEY (sitting_id, position)
);

CREATE INDEX IF NOT EXISTS velquora_sittings_test_code ON velquora_sittings (test_code);
