-- placeholder: the sample schema is written in sample.sql
CREATE TABLE t(a);
