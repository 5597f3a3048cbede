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
  tara_gancheira                  numeric(15,3),
  limite_peso_minimo              numeric(7,3),
  limite_peso_maximo              numeric(7,3),
  utiliza_quebra_frio_desossa     smallint DEFAULT 0,
  hora_inicio_dia                 varchar(5),
  data_abate_mercado_destino      smallint DEFAULT 0,
  pecas_maxima_gancheira          numeric(5) DEFAULT 1,
  permite_pesagem_desossa_manual  smallint DEFAULT 0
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
  ativar_validacao_procedencia    smallint DEFAULT 0,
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

-- Product families; REFERENCIA_RASTREABILIDADE is the carcass piece type the family is cut from.
CREATE TABLE zelta_pcp.familia (
  id_familia                  numeric(15) PRIMARY KEY,
  codigo_empresa              numeric(15),
  descricao                   varchar(60) NOT NULL,
  referencia_rastreabilidade  smallint
);

CREATE TABLE zelta_pcp.familia_materia_prima (
  id_familia_materia_prima  numeric(15) PRIMARY KEY,
  id_familia                numeric(15) NOT NULL,
  codigo_material           numeric(15) NOT NULL,
  CONSTRAINT familia_materia_prima_uk UNIQUE (id_familia, codigo_material)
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
  descricao          varchar(60),
  origem             varchar(1),
  operacao           varchar(1),
  sobra_producao     smallint DEFAULT 0
);
CREATE INDEX parametro_lote_numero_idx ON zelta_pcp.parametro_lote (codigo_empresa, numero_lote);

-- Which database users and which species may use a lot parameter.
CREATE TABLE zelta_pcp.parametro_lote_usuario (
  id_parametro_lote  numeric(15) NOT NULL,
  usuario            varchar(30) NOT NULL,
  PRIMARY KEY (id_parametro_lote, usuario)
);

CREATE TABLE zelta_pcp.parametro_lote_especie (
  id_parametro_lote  numeric(15) NOT NULL,
  id_especie_gado    numeric(15) NOT NULL,
  PRIMARY KEY (id_parametro_lote, id_especie_gado)
);

CREATE TABLE zelta_pcp.familia_lote (
  id_familia         numeric(15) NOT NULL,
  id_parametro_lote  numeric(15) NOT NULL,
  PRIMARY KEY (id_familia, id_parametro_lote)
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
  situacao             varchar(1) DEFAULT 'P',
  data_encerramento    timestamp(0)
);
CREATE INDEX tabela_pcp_linha_data_idx ON zelta_pcp.tabela_pcp (id_linha_producao, data_programacao);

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
CREATE INDEX historico_horas_tabela_pcp_idx ON zelta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio);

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
  id_recepcao_produto          numeric(15),
  id_recepcao_item_rastreado   numeric(15),
  ignora_leitura_etiqueta      smallint DEFAULT 0,
  ignora_pesagem_conferencia   smallint DEFAULT 0,
  sobra                        smallint DEFAULT 0,
  sif                          varchar(10),
  numero_certificado           varchar(30),
  CONSTRAINT ordem_producao_situacao_ck CHECK (situacao IN ('P', 'A'))
);
CREATE INDEX ordem_producao_tabela_idx ON zelta_pcp.ordem_producao (id_tabela_pcp);
CREATE INDEX ordem_producao_produto_data_idx ON zelta_pcp.ordem_producao (sequencial_produto, data);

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
  resolucao_impressora_zebra      smallint,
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
CREATE INDEX parametro_balanca_item_estacao_idx ON zelta_pcp.parametro_balanca_item (id_parametro_balanca);

-- Orders a station may work on when production is controlled per station.
CREATE TABLE zelta_pcp.ordem_producao_terminal (
  id_ordem_producao_terminal  numeric(15) PRIMARY KEY,
  id_ordem_producao           numeric(15) NOT NULL,
  id_parametro_balanca        numeric(15) NOT NULL,
  CONSTRAINT ordem_producao_terminal_uk UNIQUE (id_ordem_producao, id_parametro_balanca)
);

-- Items of a plan: what is produced, for which sales order and label language.
CREATE TABLE zelta_pcp.item_tabela_pcp (
  id_item_tabela_pcp  numeric(15) PRIMARY KEY,
  id_tabela_pcp       numeric(15) NOT NULL,
  sequencial_produto  numeric(15),
  id_ordem_venda      numeric(15),
  id_idioma           numeric(15),
  quantidade          numeric(15,3)
);
CREATE INDEX item_tabela_pcp_tabela_idx ON zelta_pcp.item_tabela_pcp (id_tabela_pcp);

-- Technical sheets: the materials a product is made of, and their allowed substitutes.
CREATE TABLE zelta_pcp.ficha_tecnica_item (
  id_ficha_tecnica_item  numeric(15) PRIMARY KEY,
  sequencial_produto     numeric(15) NOT NULL,
  codigo_material        numeric(15) NOT NULL,
  quantidade             numeric(15,3),
  alteracao_producao     smallint DEFAULT 0
);
CREATE INDEX ficha_tecnica_item_produto_idx ON zelta_pcp.ficha_tecnica_item (sequencial_produto);

CREATE TABLE zelta_pcp.ficha_tecnica_item_sub (
  id_ficha_tecnica_item_sub  numeric(15) PRIMARY KEY,
  id_ficha_tecnica_item      numeric(15) NOT NULL,
  codigo_material            numeric(15) NOT NULL
);
CREATE INDEX ficha_tecnica_item_sub_item_idx ON zelta_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item);

CREATE TABLE zelta_pcp.pallet (
  id_pallet             numeric(15) PRIMARY KEY,
  codigo_empresa        numeric(15),
  data_criacao          timestamp(0),
  usuario_criacao       varchar(30),
  desmontar_automatico  smallint DEFAULT 0,
  data_desmontagem      timestamp(0),
  usuario_desmontagem   varchar(30)
);

-- Hook racks: several labelled pieces weighed as one box.
CREATE TABLE zelta_pcp.gancheira (
  id_gancheira         numeric(15) PRIMARY KEY,
  sequencial_produto   numeric(15),
  id_idioma            numeric(15),
  data_criacao         timestamp(0),
  usuario_criacao      varchar(30),
  data_desmontagem     timestamp(0),
  usuario_desmontagem  varchar(30)
);

-- Carcass pieces received from outside, with their chill-room data.
CREATE TABLE zelta_pcp.recepcao_item_rastreado (
  id_recepcao_item_rastreado  numeric(15) PRIMARY KEY,
  id_registro_abate           numeric(15),
  banda                       smallint,
  data_abate                  timestamp(0),
  resultado_classificacao     varchar(2),
  maturacao_sanitaria         numeric(7),
  valor_ph                    numeric(5,2)
);
CREATE INDEX recepcao_item_rastreado_registro_idx ON zelta_pcp.recepcao_item_rastreado (id_registro_abate);

CREATE TABLE zelta_pcp.recipiente_industrial (
  id_recipiente_industrial  numeric(15) PRIMARY KEY,
  codigo                    numeric(10) NOT NULL,
  descricao                 varchar(60) NOT NULL,
  peso                      numeric(15,3) NOT NULL DEFAULT 0
);

-- Stock boxes. A box is in stock while neither cancelled nor shipped.
CREATE TABLE zelta_pcp.lote_entrada (
  id_lote_entrada           numeric(15) PRIMARY KEY,
  numero_caixa              varchar(30) NOT NULL,
  sequencial_produto        numeric(15) NOT NULL,
  peso                      numeric(15,3),
  quantidade                numeric(15,3) DEFAULT 1,
  data_producao             timestamp(0),
  data_validade             timestamp(0),
  data_abate                timestamp(0),
  data_impressa             timestamp(0),
  data_etiqueta             timestamp(0),
  tipo_movimento            numeric(15),
  especie_movimento         varchar(3),
  tipo_embalagem            smallint,
  tara_total                numeric(15,3),
  tara_embalagem            numeric(15,3),
  tara_caixa                numeric(15,3),
  reimpressao               smallint DEFAULT 0,
  segunda_via               smallint DEFAULT 0,
  producao                  smallint DEFAULT 0,
  reprocessamento           smallint DEFAULT 0,
  quarteio                  smallint DEFAULT 0,
  desossa                   smallint DEFAULT 0,
  origem                    varchar(3),
  codigo_sif                varchar(10),
  codigo_almoxarifado       numeric(15),
  id_endereco_almoxarifado  numeric(15),
  id_linha_producao         numeric(15),
  id_tabela_pcp             numeric(15),
  id_item_tabela_pcp        numeric(15),
  id_parametro_lote         numeric(15),
  id_pallet                 numeric(15),
  id_gancheira              numeric(15),
  id_item_recepcao_produto  numeric(15),
  id_item_pedido_lote       numeric(15),
  id_rastreio_origem        numeric(15),
  id_idioma                 numeric(15),
  procedencia               numeric(15),
  nome_terminal             varchar(30),
  liberado                  smallint DEFAULT 1,
  bloqueado                 smallint DEFAULT 0,
  expedido                  smallint NOT NULL DEFAULT 0,
  cancelado                 smallint NOT NULL DEFAULT 0,
  data_cancelamento         timestamp(0),
  usuario_cancelamento      varchar(30),
  usuario_criacao           varchar(30) DEFAULT current_user,
  data_criacao              timestamp(0) DEFAULT localtimestamp(0)
);
-- Every label read looks its box up by number.
CREATE INDEX lote_entrada_numero_caixa_idx ON zelta_pcp.lote_entrada (numero_caixa);
CREATE INDEX lote_entrada_pallet_idx ON zelta_pcp.lote_entrada (id_pallet);
CREATE INDEX lote_entrada_gancheira_idx ON zelta_pcp.lote_entrada (id_gancheira);
CREATE INDEX lote_entrada_tabela_idx ON zelta_pcp.lote_entrada (id_tabela_pcp, sequencial_produto);
CREATE INDEX lote_entrada_item_recepcao_idx ON zelta_pcp.lote_entrada (id_item_recepcao_produto);
CREATE INDEX lote_entrada_terminal_idx ON zelta_pcp.lote_entrada (nome_terminal, data_producao);

-- Block history of boxes (sector and reason), read through a view.
CREATE TABLE zelta_pcp.historico_bloqueio_lote_entrada (
  id_historico_bloqueio_lote_entrada  numeric(15) PRIMARY KEY,
  id_lote_entrada                     numeric(15) NOT NULL,
  codigo_setor                        numeric(15),
  descricao_setor                     varchar(60),
  codigo_motivo                       numeric(15),
  descricao_motivo                    varchar(100),
  data_bloqueio                       timestamp(0),
  usuario_bloqueio                    varchar(30),
  data_desbloqueio                    timestamp(0),
  usuario_desbloqueio                 varchar(30)
);
CREATE INDEX historico_bloqueio_lote_idx ON zelta_pcp.historico_bloqueio_lote_entrada (id_lote_entrada);

-- Carcass quarters; ORIGEM 'D' = made automatically at the deboning station.
CREATE TABLE zelta_pcp.quarteio (
  id_quarteio               numeric(15) PRIMARY KEY,
  id_lote_entrada           numeric(15),
  id_registro_abate         numeric(15),
  id_carcaca_pesagem        numeric(15),
  banda                     smallint,
  tipo_peca                 smallint,
  sequencial_produto        numeric(15),
  codigo_almoxarifado       numeric(15),
  id_endereco_almoxarifado  numeric(15),
  id_linha_producao         numeric(15),
  id_tabela_pcp             numeric(15),
  data_movimentacao         timestamp(0),
  peso                      numeric(15,3),
  tara                      numeric(15,3),
  forma_pesagem             varchar(1),
  origem                    varchar(1),
  nome_terminal             varchar(30),
  usuario_criacao           varchar(30),
  data_estorno              timestamp(0),
  usuario_estorno           varchar(30)
);
CREATE INDEX quarteio_registro_idx ON zelta_pcp.quarteio (id_registro_abate, banda, tipo_peca);
CREATE INDEX quarteio_lote_entrada_idx ON zelta_pcp.quarteio (id_lote_entrada);

-- Origins (slaughter destinations) allowed for an order.
CREATE TABLE zelta_pcp.ordem_producao_procedencia (
  id_ordem_producao       numeric(15) NOT NULL,
  id_destino_procedencia  numeric(15) NOT NULL,
  PRIMARY KEY (id_ordem_producao, id_destino_procedencia)
);

-- Slaughter lots an order takes its raw material from.
CREATE TABLE zelta_pcp.ordem_producao_lote (
  id_ordem_producao  numeric(15) NOT NULL,
  id_lote_abate      numeric(15) NOT NULL,
  PRIMARY KEY (id_ordem_producao, id_lote_abate)
);
CREATE INDEX ordem_producao_lote_abate_idx ON zelta_pcp.ordem_producao_lote (id_lote_abate);

-- Stoppages of a station and their reasons.
CREATE TABLE zelta_pcp.categoria_parada (
  id_categoria_parada  numeric(15) PRIMARY KEY,
  descricao            varchar(60) NOT NULL
);

CREATE TABLE zelta_pcp.categoria_parada_motivo (
  id_categoria_parada_motivo  numeric(15) PRIMARY KEY,
  id_categoria_parada         numeric(15) NOT NULL,
  descricao                   varchar(60) NOT NULL
);

CREATE TABLE zelta_pcp.controle_parada_producao (
  id_controle_parada_producao  numeric(15) PRIMARY KEY,
  id_linha_producao            numeric(15),
  id_tabela_pcp                numeric(15),
  estacao_trabalho             varchar(30) NOT NULL,
  data_hora_inicio             timestamp(0) NOT NULL,
  data_hora_final              timestamp(0),
  operador                     varchar(30),
  origem_parada                smallint DEFAULT 0,
  id_categoria_parada_motivo   numeric(15)
);
-- A station's open stoppage is looked up at every list opening.
CREATE INDEX controle_parada_aberta_idx ON zelta_pcp.controle_parada_producao (estacao_trabalho) WHERE data_hora_final IS NULL;

-- Second copies of box labels.
CREATE TABLE zelta_pcp.motivo_segunda_via (
  id_motivo_segunda_via  numeric(15) PRIMARY KEY,
  descricao              varchar(60) NOT NULL
);

CREATE TABLE zelta_pcp.segunda_via (
  id_segunda_via         bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  id_lote_entrada        numeric(15),
  id_motivo_segunda_via  numeric(15),
  estacao                varchar(30),
  data                   timestamp(0) DEFAULT localtimestamp(0),
  usuario                varchar(30) DEFAULT current_user
);

-- Zebra graphics grouped in packages, and the log of files sent to printers.
CREATE TABLE zelta_pcp.pacote_grf (
  id_pacote_grf  numeric(15) PRIMARY KEY,
  descricao      varchar(60) NOT NULL
);

CREATE TABLE zelta_pcp.arquivos_grf (
  id_arquivos_grf  numeric(15) PRIMARY KEY,
  id_pacote_grf    numeric(15) NOT NULL,
  nome_arquivo     varchar(100) NOT NULL,
  arquivo          text
);
CREATE INDEX arquivos_grf_pacote_idx ON zelta_pcp.arquivos_grf (id_pacote_grf);

CREATE TABLE zelta_pcp.arquivos_grf_impressao (
  id_arquivos_grf_impressao  numeric(15) PRIMARY KEY,
  id_arquivos_grf            numeric(15),
  descricao_pacote           varchar(60),
  nome_arquivo               varchar(100),
  data_impressao             timestamp(0),
  usuario_impressao          varchar(30),
  estacao_trabalho           varchar(30),
  porta_impressao            varchar(100)
);

-- Barcode layouts: for a code length (CAMPO_CHAVE), where each field sits.
CREATE TABLE zelta_pcp.parametro_codigo_barras (
  id_parametro_codigo_barras  numeric(15) PRIMARY KEY,
  campo_chave                 numeric(5) NOT NULL,
  descricao                   varchar(60)
);
CREATE INDEX parametro_codigo_barras_chave_idx ON zelta_pcp.parametro_codigo_barras (campo_chave);

CREATE TABLE zelta_pcp.item_parametro_codigo_barras (
  id_item_parametro_codigo_barras  numeric(15) PRIMARY KEY,
  id_parametro_codigo_barras       numeric(15) NOT NULL,
  coluna_relacionada               varchar(30) NOT NULL,
  posicao                          numeric(5) NOT NULL,
  qtd_digitos                      numeric(5) NOT NULL
);
CREATE INDEX item_parametro_codigo_barras_idx ON zelta_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras);

-- How a company numbers its boxes.
CREATE TABLE zelta_pcp.parametro_numero_etiqueta (
  id_parametro_numero_etiqueta  numeric(15) PRIMARY KEY,
  codigo_empresa                numeric(15) NOT NULL UNIQUE,
  formato_numero_caixa          varchar(30),
  imprime_empresa               smallint DEFAULT 0
);

CREATE SEQUENCE zelta_pcp.sq_lote_entrada;
CREATE SEQUENCE zelta_pcp.sq_numero_caixa;
CREATE SEQUENCE zelta_pcp.sq_quarteio;
CREATE SEQUENCE zelta_pcp.sq_controle_parada_producao;
CREATE SEQUENCE zelta_pcp.sq_arquivos_grf_impressao;
