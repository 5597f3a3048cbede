CREATE TABLE zelta_ven.parametros (
  codigo_empresa          numeric(15) PRIMARY KEY,
  almoxarifado_devolucao  numeric(15)
);

-- Product lines (ORIGEM 'T' = rail products).
CREATE TABLE zelta_ven.linha (
  sequencial_linha  numeric(15) PRIMARY KEY,
  descricao         varchar(60) NOT NULL,
  origem            varchar(1)
);

-- Packaging; PESO is its tare in kg.
CREATE TABLE zelta_ven.embalagem (
  id_embalagem  numeric(15) PRIMARY KEY,
  descricao     varchar(60) NOT NULL,
  peso          numeric(15,3) NOT NULL DEFAULT 0
);

CREATE TABLE zelta_ven.produto (
  sequencial_produto             numeric(15) PRIMARY KEY,
  codigo_produto                 varchar(20) NOT NULL,
  descricao                      varchar(100) NOT NULL,
  codigo_material                numeric(15),
  sequencial_linha               numeric(15),
  codigo_unidade_medida          varchar(6),
  forma_movimentacao             varchar(1),
  movimentacao_producao          varchar(1),
  dias_validade                  numeric(5),
  peso_bruto                     numeric(15,3),
  tara_carretilha                numeric(15,3),
  tara_gancheira                 numeric(15,3),
  tara_balancim                  numeric(15,3),
  tara_vara                      numeric(15,3),
  utiliza_recipiente_industrial  smallint DEFAULT 0,
  apuracao_quantidade_expedida   smallint DEFAULT 0,
  tipo_classificacao             varchar(3),
  romaneio_composicao            smallint DEFAULT 0,
  imprimir_etiqueta_producao     smallint DEFAULT 1,
  id_embalagem_individual        numeric(15),
  id_embalagem_coletiva          numeric(15),
  quantidade_pecas_caixa         numeric(7) DEFAULT 1,
  ativo                          smallint DEFAULT 1
);
CREATE UNIQUE INDEX produto_codigo_uk ON zelta_ven.produto (codigo_produto);
CREATE INDEX produto_material_idx ON zelta_ven.produto (codigo_material);

-- Composite products: a product made of child products.
CREATE TABLE zelta_ven.composicao (
  id_composicao              numeric(15) PRIMARY KEY,
  sequencial_produto         numeric(15) NOT NULL,
  sequencial_produto_filho   numeric(15) NOT NULL,
  quantidade                 numeric(15,3)
);
CREATE INDEX composicao_produto_idx ON zelta_ven.composicao (sequencial_produto);

CREATE TABLE zelta_ven.composicao_rastreabilidade (
  id_composicao_rastreabilidade  numeric(15) PRIMARY KEY,
  sequencial_produto             numeric(15) NOT NULL,
  sequencial_produto_filho       numeric(15) NOT NULL
);
CREATE INDEX composicao_rastreab_produto_idx ON zelta_ven.composicao_rastreabilidade (sequencial_produto);

-- Export/label layouts: a data query plus ZPL code or a list of records and fields.
CREATE TABLE zelta_ven.layout_exp (
  id_layout_exp            numeric(15) PRIMARY KEY,
  descricao                varchar(100),
  sql                      text,
  ativo                    smallint DEFAULT 1,
  novo_layout              smallint,
  layout_etiqueta          text,
  layout_etiqueta_300dpi   text,
  layout_etiqueta_600dpi   text,
  prefixo                  varchar(20),
  extensao                 varchar(10),
  tipo                     varchar(10),
  id_idioma                numeric(15),
  data_utilizacao          timestamp(0)
);

CREATE TABLE zelta_ven.layout_exp_registro (
  id_layout_exp_registro  numeric(15) PRIMARY KEY,
  id_layout_exp           numeric(15) NOT NULL,
  ordem                   numeric(5) NOT NULL,
  fixo                    smallint DEFAULT 0
);
CREATE INDEX layout_exp_registro_layout_idx ON zelta_ven.layout_exp_registro (id_layout_exp, ordem);

CREATE TABLE zelta_ven.layout_exp_campo (
  id_layout_exp_campo     numeric(15) PRIMARY KEY,
  id_layout_exp_registro  numeric(15) NOT NULL,
  ordem                   numeric(5) NOT NULL,
  tipo                    varchar(1),
  formato                 varchar(60),
  tamanho                 numeric(5),
  conteudo                varchar(4000),
  nome                    varchar(60),
  elimina_espaco_vazio    smallint DEFAULT 0
);
CREATE INDEX layout_exp_campo_registro_idx ON zelta_ven.layout_exp_campo (id_layout_exp_registro, ordem);

-- Graphic packages a layout needs in the printer's memory.
CREATE TABLE zelta_ven.layout_exp_grf (
  id_layout_exp  numeric(15) NOT NULL,
  id_pacote_grf  numeric(15) NOT NULL,
  PRIMARY KEY (id_layout_exp, id_pacote_grf)
);

-- Sales orders; their slaughter destination is the market the meat is for.
CREATE TABLE zelta_ven.ordem_venda (
  id_ordem_venda    numeric(15) PRIMARY KEY,
  codigo_empresa    numeric(15),
  id_destino_abate  numeric(15),
  data_emissao      timestamp(0)
);

CREATE TABLE zelta_ven.item_pedido_lote (
  id_item_pedido_lote     numeric(15) PRIMARY KEY,
  sequencial_item_pedido  numeric(15),
  id_lote_entrada         numeric(15)
);
CREATE INDEX item_pedido_lote_lote_idx ON zelta_ven.item_pedido_lote (id_lote_entrada);

-- Raw-material receptions (TIPO_RECEPCAO 'X' export, 'R'/'E'/'C' pieces from outside).
CREATE TABLE zelta_ven.recepcao_produto (
  id_recepcao_produto  numeric(15) PRIMARY KEY,
  codigo_empresa       numeric(15),
  tipo_recepcao        varchar(1),
  id_destino_abate     numeric(15),
  data_recepcao        timestamp(0)
);

CREATE TABLE zelta_ven.item_recepcao_produto (
  id_item_recepcao_produto     numeric(15) PRIMARY KEY,
  id_recepcao_produto          numeric(15) NOT NULL,
  sequencial_produto           numeric(15),
  codigo_almoxarifado          numeric(15),
  numero_caixa                 varchar(30),
  quantidade                   numeric(15,3),
  peso                         numeric(15,3),
  peso_bruto                   numeric(15,3),
  forma_entrada                varchar(1),
  data_producao                timestamp(0),
  id_destino_recepcao          numeric(15),
  tara_total                   numeric(15,3),
  tara_embalagem               numeric(15,3),
  tara_caixa                   numeric(15,3),
  id_idioma                    numeric(15),
  sequencia_rastreabilidade    numeric(15),
  banda                        smallint,
  id_recepcao_item_rastreado   numeric(15),
  sequencial_produto_origem    numeric(15),
  data_abate                   timestamp(0),
  data_validade                timestamp(0),
  numero_lote                  varchar(20),
  id_gancheira                 numeric(15),
  codigo_sif                   varchar(10),
  quantidade_gancheira         numeric(5),
  etiqueta_fornecedor          varchar(100),
  id_item_transferencia        numeric(15),
  id_pallet                    numeric(15),
  numero_nota_entrada          varchar(20),
  nome_terminal                varchar(30),
  usuario                      varchar(30)
);
CREATE INDEX item_recepcao_produto_recepcao_idx ON zelta_ven.item_recepcao_produto (id_recepcao_produto);

CREATE TABLE zelta_ven.item_recepcao_material (
  id_item_recepcao_material  numeric(15) PRIMARY KEY,
  id_recepcao_produto        numeric(15) NOT NULL,
  codigo_material            numeric(15) NOT NULL
);
CREATE INDEX item_recepcao_material_recepcao_idx ON zelta_ven.item_recepcao_material (id_recepcao_produto);

-- Stock ledger: one row per movement of a box (OPERACAO 'E' entry, 'S' exit).
CREATE TABLE zelta_ven.conta_corrente_produto (
  sequencial_conta_corrente  numeric(15) PRIMARY KEY,
  codigo_empresa             numeric(15),
  data                       timestamp(0),
  operacao                   varchar(1) NOT NULL,
  especie_movimento          varchar(3),
  tipo_movimento             numeric(15),
  id_lote_entrada            numeric(15),
  sequencial_produto         numeric(15),
  quantidade                 numeric(15,3),
  quantidade2                numeric(15,3),
  numero_caixa               varchar(30),
  id_parametro_lote          numeric(15),
  id_linha_producao          numeric(15),
  codigo_almoxarifado        numeric(15),
  historico                  varchar(200),
  usuario                    varchar(30)
);
CREATE INDEX conta_corrente_produto_lote_idx ON zelta_ven.conta_corrente_produto (id_lote_entrada);

CREATE SEQUENCE zelta_ven.sq_item_recepcao_produto;
CREATE SEQUENCE zelta_ven.sq_conta_corrente_produto;
