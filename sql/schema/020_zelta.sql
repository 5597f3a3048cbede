-- Global flags: one row, read column by column by name.
CREATE TABLE zelta.config_zelta (
  id_config_zelta          numeric(15) PRIMARY KEY DEFAULT 1,
  versao_controle_estoque  smallint DEFAULT 1,
  utiliza_rendimento       smallint DEFAULT 0,
  gerar_estoque_abate      varchar(1),
  imprimir_etq_quarteio    smallint DEFAULT 1,
  arquivo_balanca_desossa  varchar(255)
);

-- Scratch IN-lists: a caller fills one key, statements read it in a sub-query.
CREATE TABLE zelta.clausula_in (
  chave     numeric(15) NOT NULL,
  numero    numeric,
  data      timestamp(0),
  caracter  varchar(4000)
);
CREATE INDEX clausula_in_chave_idx ON zelta.clausula_in (chave);
