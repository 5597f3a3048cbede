-- Operators; USERNAME is the database user the operator logs in with.
CREATE TABLE zelta_rh.funcionario (
  id_funcionario                numeric(15) PRIMARY KEY,
  nome                          varchar(100) NOT NULL,
  username                      varchar(30),
  cracha                        varchar(20),
  pesagem_desossa_manual        smallint DEFAULT 0,
  pesagem_desossa_leitor        smallint DEFAULT 0,
  permitir_pesagem_desossa_aut  smallint DEFAULT 0,
  permite_impressao_2_via       smallint DEFAULT 0
);
CREATE INDEX funcionario_username_idx ON zelta_rh.funcionario (username);
