-- One row per weighed piece; a year of weighings runs to hundreds of thousands of rows.
CREATE TABLE zelta_pec.pesagem_desossa (
  id_pesagem_desossa        numeric(15) PRIMARY KEY,
  id_ordem_producao         numeric(15) NOT NULL,
  numero                    numeric(10),
  peso                      numeric(15,3),
  id_qualidade_carcaca      numeric(15),
  id_tipificacao_gado       numeric(15),
  id_especie_gado           numeric(15),
  usuario                   varchar(30),
  sequencial_produto        numeric(15),
  id_parametro_lote         numeric(15),
  data_movimento            timestamp(0),
  id_local_producao         numeric(15),
  forma_entrada             varchar(1) DEFAULT 'B',
  id_lote_entrada           numeric(15),
  id_endereco_almoxarifado  numeric(15),
  id_registro_abate         numeric(15),
  etiqueta_rastreabilidade  varchar(100),
  banda                     smallint,
  tara_gancheira            numeric(15,3) DEFAULT 0,
  tara_carretilha           numeric(15,3) DEFAULT 0,
  tara_gancheira_produto    numeric(15,3) DEFAULT 0,
  tara_carretilha_produto   numeric(15,3) DEFAULT 0,
  nome_terminal             varchar(30),
  id_recipiente_industrial  numeric(15),
  peso_recipiente           numeric(15,3),
  qtde_vara                 numeric(5),
  tara_total_vara           numeric(15,3),
  tara_balancim             numeric(15,3),
  id_tabela_pcp_tendal      numeric(15)
);
-- Order list totals and the station grid read the weighings of one order.
CREATE INDEX pesagem_desossa_ordem_idx ON zelta_pec.pesagem_desossa (id_ordem_producao, numero);
CREATE INDEX pesagem_desossa_lote_entrada_idx ON zelta_pec.pesagem_desossa (id_lote_entrada);
CREATE INDEX pesagem_desossa_registro_abate_idx ON zelta_pec.pesagem_desossa (id_registro_abate);
CREATE INDEX pesagem_desossa_terminal_data_idx ON zelta_pec.pesagem_desossa (nome_terminal, data_movimento);
CREATE INDEX pesagem_desossa_etiqueta_idx ON zelta_pec.pesagem_desossa (etiqueta_rastreabilidade);

CREATE SEQUENCE zelta_pec.sq_pesagem_desossa;
