CREATE TABLE zelta_pec.parametros (
  codigo_empresa  numeric(15) PRIMARY KEY,
  habilitado_ue   smallint DEFAULT 0
);

CREATE TABLE zelta_pec.especie_gado (
  id_especie_gado  numeric(15) PRIMARY KEY,
  descricao        varchar(60) NOT NULL,
  sigla            varchar(5)
);

CREATE TABLE zelta_pec.tipificacao_gado (
  id_tipificacao_gado  numeric(15) PRIMARY KEY,
  sigla                varchar(5) NOT NULL,
  descricao            varchar(60)
);

CREATE TABLE zelta_pec.qualidade_carcaca (
  id_qualidade_carcaca  numeric(15) PRIMARY KEY,
  descricao             varchar(60) NOT NULL
);

-- Weight bands of a species; a species without a band may not be weighed.
CREATE TABLE zelta_pec.classificacao_pesagem (
  id_classificacao_pesagem  numeric(15) PRIMARY KEY,
  id_especie_gado           numeric(15) NOT NULL,
  descricao                 varchar(60),
  peso_inicial              numeric(15,3),
  peso_final                numeric(15,3)
);
CREATE INDEX classificacao_pesagem_especie_idx ON zelta_pec.classificacao_pesagem (id_especie_gado);

-- Age classes (chronology) in months.
CREATE TABLE zelta_pec.idade (
  id_idade      numeric(15) PRIMARY KEY,
  descricao     varchar(60),
  meses_inicio  numeric(3),
  meses_fim     numeric(3)
);

-- Slaughter destinations (markets) with what they demand of a carcass.
CREATE TABLE zelta_pec.destino_abate (
  id_destino_abate        numeric(15) PRIMARY KEY,
  sigla                   varchar(10) NOT NULL,
  descricao               varchar(60),
  mercado_interno         smallint DEFAULT 0,
  tipo_destino            varchar(1),
  data_abate              smallint DEFAULT 0,
  ph                      smallint DEFAULT 0,
  tempo_maturacao         smallint DEFAULT 0,
  quantidade_tempo        numeric(5),
  classificado_abate      smallint DEFAULT 0,
  exigencia_cronologia    smallint DEFAULT 0,
  mes_minimo_cronologia   numeric(3),
  mes_maximo_cronologia   numeric(3),
  minimo_ph               numeric(5,2),
  maximo_ph               numeric(5,2),
  minimo_ph_maturado      numeric(5,2),
  maximo_ph_maturado      numeric(5,2),
  modelo_rastreabilidade  varchar(1),
  imprime_etiqueta        smallint DEFAULT 0,
  layout_etiqueta         numeric(15)
);

-- Which origins a destination accepts (and which Chile classifications).
CREATE TABLE zelta_pec.destino_abate_procedencia (
  id_destino_abate_procedencia  numeric(15) PRIMARY KEY,
  id_destino_abate              numeric(15) NOT NULL,
  id_destino_procedencia        numeric(15) NOT NULL,
  permitir                      smallint DEFAULT 1,
  exige_classificacao_chile     smallint DEFAULT 0,
  classificacoes_permitidas     varchar(200),
  CONSTRAINT destino_abate_procedencia_uk UNIQUE (id_destino_procedencia, id_destino_abate)
);

-- Anomaly motives that disqualify a carcass for a destination.
CREATE TABLE zelta_pec.destino_abate_motivo (
  id_destino_abate_motivo     numeric(15) PRIMARY KEY,
  id_destino_abate            numeric(15) NOT NULL,
  id_motivo_desclassificacao  numeric(15) NOT NULL,
  motivo_desclassificacao     varchar(100),
  desclassifica               smallint DEFAULT 1
);
CREATE INDEX destino_abate_motivo_destino_idx ON zelta_pec.destino_abate_motivo (id_destino_abate);

CREATE TABLE zelta_pec.lote_abate (
  id_lote_abate     numeric(15) PRIMARY KEY,
  codigo_empresa    numeric(15),
  numero_lote       varchar(20),
  sequencia         numeric(7),
  data_abate        timestamp(0),
  id_destino_abate  numeric(15)
);

-- One slaughtered carcass. A1..B3 flag the pieces (band A/B, piece type 1..3) already consumed.
CREATE TABLE zelta_pec.registro_abate (
  id_registro_abate         numeric(15) PRIMARY KEY,
  id_lote_abate             numeric(15),
  id_carcaca_pesagem        numeric(15),
  sequencia_abate           numeric(7),
  data_abate                timestamp(0),
  dia                       numeric(5),
  numero_brinco             varchar(30),
  id_idade                  numeric(15),
  id_especie                numeric(15),
  id_tipificacao            numeric(15),
  id_qualidade              numeric(15),
  id_endereco_almoxarifado  numeric(15),
  resultado_classificacao   varchar(2),
  procedencia_final         numeric(15),
  procedencia_final_b       numeric(15),
  classificacao_chile_a     varchar(10),
  classificacao_chile_b     varchar(10),
  a1                        smallint DEFAULT 0,
  a2                        smallint DEFAULT 0,
  a3                        smallint DEFAULT 0,
  b1                        smallint DEFAULT 0,
  b2                        smallint DEFAULT 0,
  b3                        smallint DEFAULT 0
);
CREATE INDEX registro_abate_lote_idx ON zelta_pec.registro_abate (id_lote_abate);
CREATE INDEX registro_abate_carcaca_idx ON zelta_pec.registro_abate (id_carcaca_pesagem);

-- Anomalies found on a carcass; BANDA 'A', 'B' or 'AB' (both sides).
CREATE TABLE zelta_pec.historico_anomalia (
  id_historico_anomalia       numeric(15) PRIMARY KEY,
  id_registro_abate           numeric(15) NOT NULL,
  banda                       varchar(2) NOT NULL,
  id_motivo_desclassificacao  numeric(15) NOT NULL,
  data                        timestamp(0)
);
CREATE INDEX historico_anomalia_registro_idx ON zelta_pec.historico_anomalia (id_registro_abate);

-- Chill-room cycles and the pH measured on each carcass in them.
CREATE TABLE zelta_pec.historico_abertura_camara (
  id_historico_abertura_camara  numeric(15) PRIMARY KEY,
  id_camara                     numeric(15) NOT NULL,
  data_fechamento               timestamp(0),
  data_abertura                 timestamp(0),
  maturacao                     smallint DEFAULT 0
);

CREATE TABLE zelta_pec.historico_abertura_camara_item (
  id_historico_abertura_camara_item  numeric(15) PRIMARY KEY,
  id_historico_abertura_camara       numeric(15) NOT NULL,
  id_registro_abate                  numeric(15) NOT NULL,
  valor_ph                           numeric(5,2),
  resultado_classificacao            varchar(2)
);
CREATE INDEX historico_abertura_camara_item_registro_idx ON zelta_pec.historico_abertura_camara_item (id_registro_abate);

-- One row per weighed piece; a year of weighings runs to hundreds of thousands of rows.
CREATE TABLE zelta_pec.pesagem_desossa (
  id_pesagem_desossa         numeric(15) PRIMARY KEY,
  id_ordem_producao          numeric(15) NOT NULL,
  numero                     numeric(10),
  peso                       numeric(15,3),
  id_qualidade_carcaca       numeric(15),
  id_tipificacao_gado        numeric(15),
  id_especie_gado            numeric(15),
  usuario                    varchar(30),
  sequencial_produto         numeric(15),
  id_parametro_lote          numeric(15),
  data_movimento             timestamp(0),
  id_local_producao          numeric(15),
  forma_entrada              varchar(1) DEFAULT 'B',
  id_lote_entrada            numeric(15),
  id_endereco_almoxarifado   numeric(15),
  id_registro_abate          numeric(15),
  etiqueta_rastreabilidade   varchar(100),
  banda                      smallint,
  tara_gancheira             numeric(15,3) DEFAULT 0,
  tara_carretilha            numeric(15,3) DEFAULT 0,
  tara_gancheira_produto     numeric(15,3) DEFAULT 0,
  tara_carretilha_produto    numeric(15,3) DEFAULT 0,
  tara_balancim              numeric(15,3),
  nome_terminal              varchar(30),
  id_recipiente_industrial   numeric(15),
  peso_recipiente            numeric(15,3),
  qtde_vara                  numeric(5),
  tara_total_vara            numeric(15,3),
  sq_conta_corrente_entrada  numeric(15),
  sq_conta_corrente_saida    numeric(15)
);
-- Order list totals, the station grid (MAX(NUMERO) per order) and the day's totals.
CREATE INDEX pesagem_desossa_ordem_idx ON zelta_pec.pesagem_desossa (id_ordem_producao, numero);
CREATE INDEX pesagem_desossa_lote_entrada_idx ON zelta_pec.pesagem_desossa (id_lote_entrada);
CREATE INDEX pesagem_desossa_registro_abate_idx ON zelta_pec.pesagem_desossa (id_registro_abate);
CREATE INDEX pesagem_desossa_terminal_data_idx ON zelta_pec.pesagem_desossa (nome_terminal, data_movimento);
CREATE INDEX pesagem_desossa_etiqueta_idx ON zelta_pec.pesagem_desossa (etiqueta_rastreabilidade);
CREATE INDEX pesagem_desossa_produto_data_idx ON zelta_pec.pesagem_desossa (sequencial_produto, data_movimento);

CREATE TABLE zelta_pec.pesagem_desossa_log (
  id_pesagem_desossa_log  numeric(15) PRIMARY KEY,
  id_pesagem_desossa      numeric(15),
  id_ordem_producao       numeric(15),
  data                    timestamp(0),
  username                varchar(30),
  descricao               varchar(250),
  liberacao               smallint DEFAULT 0
);
CREATE INDEX pesagem_desossa_log_ordem_idx ON zelta_pec.pesagem_desossa_log (id_ordem_producao);

-- Weighings whose output went into a lot made by an automatic split.
CREATE TABLE zelta_pec.pesagem_desossa_saida_auto (
  id_pesagem_desossa_saida_auto  numeric(15) PRIMARY KEY,
  id_pesagem_desossa             numeric(15) NOT NULL,
  id_lote_entrada                numeric(15) NOT NULL
);
CREATE INDEX pesagem_desossa_saida_auto_lote_idx ON zelta_pec.pesagem_desossa_saida_auto (id_lote_entrada);

-- Raw material returned from an order to stock as a new box.
CREATE TABLE zelta_pec.entrada_desossa_retorno (
  id_entrada_desossa_retorno  numeric(15) PRIMARY KEY,
  id_ordem_producao           numeric(15) NOT NULL,
  id_lote_entrada_lido        numeric(15) NOT NULL,
  id_lote_entrada_retorno     numeric(15) NOT NULL,
  peso_retorno                numeric(15,3) NOT NULL,
  qtde_pecas_retorno          numeric(7),
  id_item_recepcao_produto    numeric(15)
);
CREATE INDEX entrada_desossa_retorno_ordem_idx ON zelta_pec.entrada_desossa_retorno (id_ordem_producao);
CREATE INDEX entrada_desossa_retorno_lido_idx ON zelta_pec.entrada_desossa_retorno (id_lote_entrada_lido);
CREATE INDEX entrada_desossa_retorno_retorno_idx ON zelta_pec.entrada_desossa_retorno (id_lote_entrada_retorno);

CREATE SEQUENCE zelta_pec.sq_pesagem_desossa;
CREATE SEQUENCE zelta_pec.sq_pesagem_desossa_log;
CREATE SEQUENCE zelta_pec.sq_entrada_desossa_retorno;
CREATE SEQUENCE zelta_pec.sq_pesagem_desossa_saida_auto;
