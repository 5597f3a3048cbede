-- Plans are looked up by day (the order list, the stoppage control) as well as
-- by line and day; the line-first index cannot serve a search by date alone, so
-- a date-first one keeps those searches from reading every plan ever made.
CREATE INDEX tabela_pcp_data_linha_idx ON zelta_pcp.tabela_pcp (data_programacao, id_linha_producao);
