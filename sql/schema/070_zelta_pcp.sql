-- Company parameters of production.
CREATE TABLE zelta_pcp.parametros (
  id_parametros                   numeric(15) PRIMARY KEY,
  codigo_empresa                  numeric(15) NOT NULL UNIQUE,
  controla_producao_terminal      smallint DEFAULT 0,
  reclas_produtos_entr_desossa    smallint DEFAULT 0,
  localiza_materia_prima_desossa  smallint DEFAULT 0,
  utiliza_controle_paradas        smallint DEFAULT 0,
  tempo_ocioso_ctrl_paradas       numeric(5),
  producao_por_local              smallint DEFAULT 0,
  exige_produto_materia_prima_op  smallint DEFAULT 0,
  utiliza_controle_producao       smallint DEFAULT 0,
  tipo_mov_quarteio_entrada       numeric(15),
  tara_fixa_desossa               smallint DEFAULT 0,
  tara_carretilha                 numeric(15,3),
  tara_gancheira                  numeric(15,3)
);

CREATE TABLE zelta_pcp.local_producao (
  id_local_producao  numeric(15) PRIMARY KEY,
  codigo_empresa     numeric(15),
  descricao          varchar(60) NOT NULL
);

CREATE TABLE zelta_pcp.local_producao_usuario (
  id_local_producao_usuario  numeric(15) PRIMARY KEY,
  id_parametros              numeric(15) NOT NULL,
  id_local_producao          numeric(15) NOT NULL,
  usuario                    varchar(30) NOT NULL
);

CREATE TABLE zelta_pcp.linha_producao (
  id_linha_producao               numeric(15) PRIMARY KEY,
  codigo_empresa                  numeric(15) NOT NULL,
  descricao                       varchar(60) NOT NULL,
  tipo_processo                   varchar(1) NOT NULL,
  ativa                           smallint NOT NULL DEFAULT 1,
  codigo_almoxarifado_producao    numeric(15),
  id_endereco_almoxarifado        numeric(15),
  forma_entrada_padrao            varchar(1),
  codigo_fabrica                  numeric(5),
  utiliza_retorno_materia_prima   smallint DEFAULT 0,
  tp_mov_entrada_retorno_des      numeric(15),
  possui_etapas_producao          smallint DEFAULT 0,
  localiza_op_said_prod_codbarra  smallint DEFAULT 0,
  id_layout_etq_entrada_desossa   numeric(15),
  gera_materia_prima_produto      smallint DEFAULT 0,
  exibir_qntd_prog_ent_prod       smallint DEFAULT 1,
  permitir_subst_mp_ent_prod      smallint DEFAULT 0,
  bloqueia_materia_prima_vencida  smallint DEFAULT 0,
  CONSTRAINT linha_producao_tipo_ck CHECK (tipo_processo IN ('D', 'T', 'I', 'M'))
);

-- Which database users may work on which lines.
CREATE TABLE zelta_pcp.usuario_linha_producao (
  id_linha_producao  numeric(15) NOT NULL,
  usuario            varchar(30) NOT NULL,
  PRIMARY KEY (id_linha_producao, usuario)
);

-- Production stages of a line.
CREATE TABLE zelta_pcp.processo (
  id_processo  numeric(15) PRIMARY KEY,
  descricao    varchar(60) NOT NULL
);

CREATE TABLE zelta_pcp.linha_producao_processo (
  id_linha_producao_processo  numeric(15) PRIMARY KEY,
  id_linha_producao           numeric(15) NOT NULL,
  id_processo                 numeric(15) NOT NULL,
  sequencia                   numeric(5) NOT NULL DEFAULT 1,
  pesagem_entrada             varchar(1) DEFAULT 'M',
  pesagem_saida               varchar(1) DEFAULT 'M',
  agrupar                     smallint DEFAULT 0,
  imprimir_etiqueta           smallint DEFAULT 0
);

CREATE TABLE zelta_pcp.familia (
  id_familia      numeric(15) PRIMARY KEY,
  codigo_empresa  numeric(15),
  descricao       varchar(60) NOT NULL
);

CREATE TABLE zelta_pcp.procedencia (
  id_procedencia  numeric(15) PRIMARY KEY,
  descricao       varchar(60) NOT NULL
);

-- Lot parameters (the lot an operator weighs into).
CREATE TABLE zelta_pcp.parametro_lote (
  id_parametro_lote  numeric(15) PRIMARY KEY,
  codigo_empresa     numeric(15),
  numero_lote        varchar(20),
  descricao          varchar(60)
);

-- Production plans: one per line, day and operation.
CREATE TABLE zelta_pcp.tabela_pcp (
  id_tabela_pcp        numeric(15) PRIMARY KEY,
  id_linha_producao    numeric(15) NOT NULL,
  data_programacao     timestamp(0) NOT NULL,
  descricao            varchar(100),
  operacao             varchar(1),
  origem               varchar(1),
  prioridade           numeric(5) DEFAULT 0,
  id_familia           numeric(15),
  lote_abate_etiqueta  numeric(15),
  situacao             varchar(1) DEFAULT 'P'
);

-- Start/stop history of a plan; the open row (no data_fim) gives its state.
CREATE TABLE zelta_pcp.historico_horas_tabela_pcp (
  id_historico_horas_tabela_pcp  numeric(15) PRIMARY KEY,
  id_tabela_pcp                  numeric(15) NOT NULL,
  situacao                       varchar(1) NOT NULL,
  data_inicio                    timestamp(0) NOT NULL,
  data_fim                       timestamp(0),
  motivo_parada                  varchar(200),
  usuario                        varchar(30)
);

CREATE TABLE zelta_pcp.ordem_producao (
  id_ordem_producao      numeric(15) PRIMARY KEY,
  id_tabela_pcp          numeric(15) NOT NULL,
  id_procedencia         numeric(15),
  codigo_empresa         numeric(15),
  data                   timestamp(0) NOT NULL,
  data_abate             timestamp(0),
  quantidade             numeric(15,3),
  situacao               varchar(1) NOT NULL DEFAULT 'P',
  placa                  varchar(10),
  codigo_unidade_medida  varchar(6),
  observacao             varchar(2000),
  sequencial_produto     numeric(15),
  id_parametro_lote      numeric(15),
  id_lote_abate          numeric(15),
  id_processo            numeric(15),
  CONSTRAINT ordem_producao_situacao_ck CHECK (situacao IN ('P', 'A'))
);

-- Scale models.
CREATE TABLE zelta_pcp.balanca (
  id_balanca                  numeric(15) PRIMARY KEY,
  nome_modelo_balanca         varchar(30) NOT NULL,
  rotina                      varchar(1),
  forma_envio_peso            smallint,
  posicao_inicio_seq_pesagem  numeric(5),
  tamanho_seq_pesagem         numeric(5)
);

-- One row per workstation and company; scale settings here are the fallback of its items.
CREATE TABLE zelta_pcp.parametro_balanca (
  id_parametro_balanca            numeric(15) PRIMARY KEY,
  codigo_empresa                  numeric(15) NOT NULL,
  estacao                         varchar(30) NOT NULL,
  nome_alias                      varchar(60),
  balanca                         varchar(30),
  armazena_buffer                 smallint,
  porta                           varchar(60),
  sleep                           numeric(7),
  caracter_estab                  varchar(5),
  caracter_zerada                 varchar(5),
  mascara_string_peso             varchar(30),
  utiliza_estabilizacao_balanca   smallint,
  utiliza_estabilizacao_balancao  smallint,
  tamanho_string                  numeric(5),
  numero_decimais                 numeric(2),
  inicio_string                   numeric(5),
  fim_string                      numeric(5),
  posicoes_peso                   numeric(5),
  posicoes_estab                  numeric(5),
  quantidade_verificacao_peso     numeric(5),
  variacao_verificacao_peso       numeric(15,3),
  bits_segundos                   numeric(7),
  bits_dados                      numeric(2),
  bits_parada                     numeric(3,1),
  paridade                        varchar(10),
  controle_fluxo                  varchar(10),
  intervalo_peso                  numeric(5),
  porta_leitor                    varchar(60),
  tipo_leitor                     varchar(1),
  string_inicio_leitor            varchar(10),
  string_fim_leitor               varchar(10),
  bits_segundos_leitor            numeric(7),
  bits_dados_leitor               numeric(2),
  bits_parada_leitor              numeric(3,1),
  paridade_leitor                 varchar(10),
  controle_fluxo_leitor           varchar(10),
  enviar_feedback_leitor_serial   smallint,
  ativa_leitor_2                  smallint,
  porta_leitor_2                  varchar(60),
  tipo_leitor_2                   varchar(1),
  string_inicio_leitor_2          varchar(10),
  string_fim_leitor_2             varchar(10),
  bits_segundos_leitor_2          numeric(7),
  bits_dados_leitor_2             numeric(2),
  bits_parada_leitor_2            numeric(3,1),
  paridade_leitor_2               varchar(10),
  controle_fluxo_leitor_2         varchar(10),
  env_feedback_leitor_serial_2    smallint,
  porta_leitor_ph                 varchar(60),
  tipo_leitor_ph                  varchar(1),
  bits_segundos_leitor_ph         numeric(7),
  bits_dados_leitor_ph            numeric(2),
  bits_parada_leitor_ph           numeric(3,1),
  paridade_leitor_ph              varchar(10),
  controle_fluxo_leitor_ph        varchar(10),
  utiliza_leitor_ph               smallint,
  string_inicio_leitor_ph         varchar(10),
  string_fim_leitor_ph            varchar(10),
  tamanho_medicao_ph              numeric(5),
  posicao_inicio_medicao_ph       numeric(5),
  numero_decimais_medicao_ph      numeric(2),
  usa_spool_impressao_etiqueta    smallint,
  terminal_sem_porta_serial       smallint,
  utiliza_rfid                    smallint,
  equip_clas_confirmacao_auto     smallint,
  equip_clas_carc_ini_str         varchar(10),
  equip_clas_carc_fim_str         varchar(10),
  equip_clas_porta                varchar(60),
  equip_clas_bits_segundos        numeric(7),
  equip_clas_bits_dados           numeric(2),
  equip_clas_bits_parada          numeric(3,1),
  equip_clas_paridade             varchar(10),
  equip_clas_controle_fluxo       varchar(10),
  equip_clas_inicio_toucinho      numeric(5),
  equip_clas_tamanho_toucinho     numeric(5),
  equip_clas_inicio_lombo         numeric(5),
  equip_clas_tamanho_lombo        numeric(5),
  equip_clas_inicio_pcm           numeric(5),
  equip_clas_tamanho_pcm          numeric(5),
  trocar_prod_balanca_zerada      smallint,
  porta_impressora_1              varchar(60),
  porta_impressora_2              varchar(60),
  terminal_dif                    smallint,
  CONSTRAINT parametro_balanca_estacao_uk UNIQUE (codigo_empresa, estacao)
);

-- Scales attached to a station; null settings fall back to the station row.
CREATE TABLE zelta_pcp.parametro_balanca_item (
  id_parametro_balanca_item      numeric(15) PRIMARY KEY,
  id_parametro_balanca           numeric(15) NOT NULL,
  id_balanca                     numeric(15),
  descricao                      varchar(60),
  padrao                         smallint,
  armazena_buffer                smallint,
  porta                          varchar(60),
  sleep                          numeric(7),
  caracter_estab                 varchar(5),
  caracter_zerada                varchar(5),
  mascara_string_peso            varchar(30),
  utiliza_estabilizacao_balanca  smallint,
  tamanho_buffer                 numeric(5),
  tamanho_string                 numeric(5),
  numero_decimais                numeric(2),
  inicio_string                  numeric(5),
  fim_string                     numeric(5),
  posicoes_peso                  numeric(5),
  posicoes_estab                 numeric(5),
  quantidade_verificacao_peso    numeric(5),
  variacao_verificacao_peso      numeric(15,3),
  bits_segundos                  numeric(7),
  bits_dados                     numeric(2),
  bits_parada                    numeric(3,1),
  paridade                       varchar(10),
  controle_fluxo                 varchar(10),
  intervalo_peso                 numeric(5),
  forma_envio_peso               smallint,
  posicao_inicio_seq_pesagem     numeric(5),
  tamanho_seq_pesagem            numeric(5),
  comando_leitura_balanca        numeric(5),
  protocolo_captura_peso         smallint,
  comunicacao                    varchar(1),
  ip                             varchar(60),
  ip_porta                       numeric(5),
  detectar_porta_serial          smallint
);

-- Orders a station may work on when production is controlled per station.
CREATE TABLE zelta_pcp.ordem_producao_terminal (
  id_ordem_producao_terminal  numeric(15) PRIMARY KEY,
  id_ordem_producao           numeric(15) NOT NULL,
  id_parametro_balanca        numeric(15) NOT NULL
);
