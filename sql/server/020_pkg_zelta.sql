-- Session-wide packages of schema zelta: current company, error texts for users,
-- replication switch, accounting inconsistencies.
CREATE SCHEMA IF NOT EXISTS pkg_zelta;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_rpl;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- Current company of the session. The setting lives as long as the session, like the
-- package variable it replaces; a rolled-back transaction also rolls back a change.
CREATE OR REPLACE FUNCTION pkg_zelta.set_empresa(p_codigo_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF p_codigo_empresa IS NULL THEN
    RAISE EXCEPTION 'Empresa não informada.' USING ERRCODE = '22004';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zelta_fis.empresa WHERE codigo_empresa = p_codigo_empresa) THEN
    RAISE EXCEPTION 'Empresa % não cadastrada.', p_codigo_empresa USING ERRCODE = '23503';
  END IF;
  PERFORM set_config('pkg_zelta.empresa', p_codigo_empresa::text, false);
END
$$;

-- Company 1 until the session chooses one: the same default a connection of the
-- module's own uses when its parameters name no company.
CREATE OR REPLACE FUNCTION pkg_zelta.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('pkg_zelta.empresa', true), '')::numeric, 1)
$$;

-- Turns a raw error text (server message, possibly with ERROR:/DETAIL:/CONTEXT: lines
-- or an Oracle-style code) into a sentence for the operator. Texts raised by our own
-- server routines are already meant for users and pass through cleaned.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  txt text;
  linhas text[];
  principal text := NULL;
  detalhe text := NULL;
  l text;
  m text[];
BEGIN
  IF p_erro IS NULL OR btrim(p_erro) = '' THEN
    RETURN NULL;
  END IF;
  txt := replace(p_erro, E'\r', '');
  linhas := string_to_array(txt, E'\n');
  FOREACH l IN ARRAY linhas LOOP
    l := btrim(l);
    CONTINUE WHEN l = '';
    IF l ~* '^DETA(IL|LHE)S?:' THEN
      detalhe := COALESCE(detalhe, btrim(regexp_replace(l, '^[^:]*:', '')));
    ELSIF l ~* '^(CONTEXT|CONTEXTO|HINT|DICA|LINE|LINHA|QUERY|STATEMENT|SQL state)\M' OR l ~ '^\^' THEN
      CONTINUE;
    ELSIF principal IS NULL THEN
      principal := l;
    END IF;
  END LOOP;
  IF principal IS NULL THEN
    RETURN NULL;
  END IF;
  -- Prefixes added by the client library, the server or Oracle-style raises.
  LOOP
    m := regexp_match(principal, '^(ERROR|ERRO|FATAL|PANIC|WARNING|ORA-[0-9]+|[0-9A-Z]{5})\s*:\s*(.*)$');
    EXIT WHEN m IS NULL;
    principal := m[2];
  END LOOP;

  m := regexp_match(principal, 'duplicate key value violates unique constraint "([^"]+)"', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Registro já cadastrado! Já existe um registro com estes dados'
        || COALESCE(' (' || (regexp_match(detalhe, '^Key (.*) already exists'))[1] || ')', '')
        || '.';
  END IF;
  m := regexp_match(principal, 'insert or update on table "([^"]+)" violates foreign key constraint', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Registro relacionado não encontrado! O valor informado'
        || COALESCE(' ' || (regexp_match(detalhe, '^Key (.*) is not present'))[1], '')
        || ' não está cadastrado.';
  END IF;
  m := regexp_match(principal, 'update or delete on table "([^"]+)" violates foreign key constraint "[^"]+" on table "([^"]+)"', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Registro não pode ser alterado ou excluído: existem registros dependentes em ' || upper(m[2]) || '.';
  END IF;
  m := regexp_match(principal, 'null value in column "([^"]+)"', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Campo obrigatório não informado: ' || upper(m[1]) || '.';
  END IF;
  m := regexp_match(principal, 'violates check constraint "([^"]+)"', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Valor não permitido para o registro (regra ' || upper(m[1]) || ').';
  END IF;
  m := regexp_match(principal, 'value too long for type character(?: varying)?\((\d+)\)', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Texto maior que o tamanho permitido (' || m[1] || ' caracteres).';
  END IF;
  IF principal ~* '(numeric field overflow|out of range)' THEN
    RETURN 'Valor numérico fora do limite permitido.';
  END IF;
  IF principal ~* 'invalid input syntax|invalid input value|date/time field value out of range' THEN
    RETURN 'Valor informado inválido: ' || principal;
  END IF;
  IF principal ~* 'division by zero' THEN
    RETURN 'Divisão por zero.';
  END IF;
  m := regexp_match(principal, 'permission denied for (?:table|relation|sequence|view|schema|function|procedure) (\S+)', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Usuário sem permissão de acesso a ' || upper(m[1]) || '.';
  END IF;
  IF principal ~* '(deadlock detected|could not obtain lock|lock timeout|could not serialize access)' THEN
    RETURN 'Registro em uso por outro usuário. Aguarde e tente novamente.';
  END IF;
  IF principal ~* '(server closed the connection|no connection to the server|terminating connection|connection to server .* failed|could not connect to server|lost synchronization with server)' THEN
    RETURN 'Conexão com o banco de dados perdida. Feche o programa e entre novamente.';
  END IF;
  IF principal ~* 'current transaction is aborted' THEN
    RETURN 'Uma operação anterior falhou e a transação foi cancelada. Repita a operação.';
  END IF;
  IF principal ~* 'password authentication failed' THEN
    RETURN 'Usuário ou senha inválidos.';
  END IF;
  m := regexp_match(principal, 'relation "([^"]+)" does not exist', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Tabela ou visão ' || upper(m[1]) || ' não existe no banco de dados.';
  END IF;
  m := regexp_match(principal, 'column "([^"]+)" does not exist', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Coluna ' || upper(m[1]) || ' não existe no banco de dados.';
  END IF;
  m := regexp_match(principal, '(?:function|procedure) (\S+?)\(.*\) does not exist', 'i');
  IF m IS NOT NULL THEN
    RETURN 'Rotina ' || upper(m[1]) || ' não existe no banco de dados.';
  END IF;
  RETURN principal;
END
$$;

-- Replication mode: while it is on, stock rows may be changed directly (the caller takes
-- over what the stock routines would do). Off by default and after every transaction
-- that rolls back.
CREATE OR REPLACE FUNCTION pkg_rpl.enable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('pkg_rpl.replication_mode', '1', false) $$;

CREATE OR REPLACE FUNCTION pkg_rpl.disable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('pkg_rpl.replication_mode', '0', false) $$;

CREATE OR REPLACE FUNCTION pkg_rpl.replication_mode() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN current_setting('pkg_rpl.replication_mode', true) = '1' THEN 1 ELSE 0 END
$$;

-- Accounting inconsistencies found by the online accounting wait in the session until
-- the error dialog records them (grava) and clears the list (zera).
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.registrar_inconsistencia(
  p_codigo_empresa numeric, p_data timestamp, p_chave text, p_especie text,
  p_documento text, p_descricao_erro text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  lista jsonb := COALESCE(NULLIF(current_setting('pkg_inconsistencia_contabil.pendentes', true), '')::jsonb, '[]'::jsonb);
BEGIN
  lista := lista || jsonb_build_array(jsonb_build_object(
    'codigo_empresa', p_codigo_empresa, 'data', p_data, 'chave', p_chave,
    'especie', p_especie, 'documento', p_documento, 'descricao_erro', p_descricao_erro));
  PERFORM set_config('pkg_inconsistencia_contabil.pendentes', lista::text, false);
END
$$;

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  INSERT INTO zelta_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT (e->>'codigo_empresa')::numeric, (e->>'data')::timestamp, e->>'chave',
         e->>'especie', e->>'documento', e->>'descricao_erro'
    FROM jsonb_array_elements(COALESCE(NULLIF(current_setting('pkg_inconsistencia_contabil.pendentes', true), '')::jsonb,
                                       '[]'::jsonb)) e;
  GET DIAGNOSTICS n = ROW_COUNT;
  PERFORM set_config('pkg_inconsistencia_contabil.pendentes', '[]', false);
  RETURN n;
END
$$;

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('pkg_inconsistencia_contabil.pendentes', '[]', false) $$;
