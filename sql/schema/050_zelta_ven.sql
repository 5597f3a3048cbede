CREATE TABLE zelta_ven.produto (
  sequencial_produto     numeric(15) PRIMARY KEY,
  codigo_produto         varchar(20) NOT NULL,
  descricao              varchar(100) NOT NULL,
  codigo_material        numeric(15),
  codigo_unidade_medida  varchar(6),
  forma_movimentacao     varchar(1),
  dias_validade          numeric(5),
  ativo                  smallint DEFAULT 1
);
CREATE UNIQUE INDEX produto_codigo_uk ON zelta_ven.produto (codigo_produto);

CREATE TABLE zelta_ven.layout_exp (
  id_layout_exp  numeric(15) PRIMARY KEY,
  descricao      varchar(100),
  ativo          smallint DEFAULT 1
);
