-- Shared server objects of schema zelta: clock, Oracle-style formatting,
-- session parameter rows, national-language settings, company permission,
-- hour arithmetic.

-- The server clock as the plant sees it: whole seconds, advancing per statement.
-- Tests pin it with  SET zelta.sysdate_fixa = 'YYYY-MM-DD HH24:MI:SS'  (empty = real clock).
CREATE OR REPLACE FUNCTION zelta.sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('zelta.sysdate_fixa', true), '')::timestamp(0),
                  date_trunc('second', statement_timestamp())::timestamp(0))
$$;

-- Decimal and group characters from an NLS text such as  NLS_NUMERIC_CHARACTERS=',.'
-- When none is given, the session's (set by set_nls_parameters), else '.' and ','.
CREATE OR REPLACE FUNCTION zelta.nls_caracteres_numericos(nls text, OUT decimal_ch text, OUT grupo_ch text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  m text[];
  v text := nls;
BEGIN
  IF v IS NULL OR btrim(v) = '' THEN
    v := 'NLS_NUMERIC_CHARACTERS=''' || COALESCE(NULLIF(current_setting('zelta.nls_numeric_characters', true), ''), '.,') || '''';
  END IF;
  m := regexp_match(v, 'NLS_NUMERIC_CHARACTERS\s*=\s*[''"]?(.)(.)[''"]?', 'i');
  IF m IS NULL THEN
    RAISE EXCEPTION 'Parâmetro NLS inválido: %', nls USING ERRCODE = '22023';
  END IF;
  decimal_ch := m[1];
  grupo_ch := m[2];
  IF decimal_ch = grupo_ch OR decimal_ch ~ '[0-9+<>-]' OR grupo_ch ~ '[0-9+<>-]' THEN
    RAISE EXCEPTION 'Parâmetro NLS inválido: %', nls USING ERRCODE = '22023';
  END IF;
END
$$;

-- Oracle number masks: 9 0 . , D G V $ B S MI PR FM TM. D and G take the NLS characters,
-- '.' and ',' are always themselves. A value that does not fit gives '#'s, as Oracle does.
CREATE OR REPLACE FUNCTION zelta.to_char(valor numeric, mascara text, nls text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  nc record;
  m text;
  fm boolean := false;
  dolar boolean := false;
  branco_zero boolean := false;
  sinal_ini boolean := false;
  sinal_fim boolean := false;
  menos_fim boolean := false;
  colchete boolean := false;
  corpo text;
  parte_int text;
  parte_frac text := '';
  tem_decimal boolean := false;
  ch_decimal text;
  n_v integer := 0;
  n_int integer;
  n_frac integer;
  v numeric;
  r numeric;
  dig_int text;
  dig_frac text;
  primeiro_zero integer;
  saida_int text := '';
  saida_frac text := '';
  pos integer;
  k integer;
  c text;
  mostrando boolean := false;
  numero text;
  negativo boolean;
  largura integer;
  p integer;
BEGIN
  IF valor IS NULL OR mascara IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT * INTO nc FROM zelta.nls_caracteres_numericos(nls);
  m := upper(mascara);

  IF m IN ('TM', 'TM9') THEN
    numero := trim_scale(valor)::text;
    numero := regexp_replace(numero, '^(-?)0\.', '\1.');
    RETURN replace(numero, '.', nc.decimal_ch);
  END IF;

  IF left(m, 2) = 'FM' THEN fm := true; m := substr(m, 3); END IF;
  LOOP
    IF left(m, 1) = '$' THEN dolar := true; m := substr(m, 2);
    ELSIF left(m, 1) = 'B' THEN branco_zero := true; m := substr(m, 2);
    ELSIF left(m, 1) = 'S' THEN sinal_ini := true; m := substr(m, 2);
    ELSIF left(m, 2) = 'FM' THEN fm := true; m := substr(m, 3);
    ELSE EXIT;
    END IF;
  END LOOP;
  IF right(m, 2) = 'MI' THEN menos_fim := true; m := left(m, -2);
  ELSIF right(m, 2) = 'PR' THEN colchete := true; m := left(m, -2);
  ELSIF right(m, 1) = 'S' AND NOT sinal_ini THEN sinal_fim := true; m := left(m, -1);
  END IF;
  corpo := m;
  IF corpo = '' OR corpo !~ '^[90,G]*([.D][90]*)?(V[90]+)?$' THEN
    RAISE EXCEPTION 'Formato numérico inválido: %', mascara USING ERRCODE = '22023';
  END IF;

  -- V multiplies by ten for each digit after it and prints them as integer digits.
  p := position('V' IN corpo);
  IF p > 0 THEN
    n_v := length(corpo) - p;
    corpo := left(corpo, p - 1) || substr(corpo, p + 1);
  END IF;
  p := GREATEST(position('.' IN corpo), position('D' IN corpo));
  IF p > 0 THEN
    tem_decimal := true;
    ch_decimal := CASE substr(corpo, p, 1) WHEN 'D' THEN nc.decimal_ch ELSE '.' END;
    parte_int := left(corpo, p - 1);
    parte_frac := substr(corpo, p + 1);
  ELSE
    parte_int := corpo;
  END IF;
  n_int := length(regexp_replace(parte_int, '[^90]', '', 'g'));
  n_frac := length(parte_frac);

  v := valor * power(10::numeric, n_v);
  negativo := v < 0;
  r := round(abs(v), n_frac);
  dig_int := trunc(r)::text;
  IF n_frac > 0 THEN
    dig_frac := lpad(((r - trunc(r)) * power(10::numeric, n_frac))::numeric(1000, 0)::text, n_frac, '0');
  ELSE
    dig_frac := '';
  END IF;
  IF dig_int = '0' AND (n_frac > 0 OR n_int = 0) THEN
    dig_int := '';
  END IF;
  IF length(dig_int) > n_int THEN
    RETURN repeat('#', length(mascara) - CASE WHEN fm THEN 2 ELSE 0 END + 1);
  END IF;

  IF branco_zero AND r = 0 THEN
    IF fm THEN RETURN ''; END IF;
    RETURN repeat(' ', length(parte_int) + CASE WHEN tem_decimal THEN 1 + n_frac ELSE 0 END
                       + CASE WHEN dolar THEN 1 ELSE 0 END + 1);
  END IF;

  -- Integer positions, right-aligned; a '0' in the mask forces zeros from there on.
  primeiro_zero := position('0' IN regexp_replace(parte_int, '[^90]', '', 'g'));
  IF primeiro_zero = 0 THEN primeiro_zero := n_int + 1; END IF;
  -- Oracle prints 0 for a zero integer part only when the mask has no decimals.
  IF dig_int = '' AND n_frac = 0 AND n_int > 0 THEN
    dig_int := '0';
  END IF;
  dig_int := lpad(dig_int, n_int, ' ');
  k := 0;
  FOR pos IN 1 .. length(parte_int) LOOP
    c := substr(parte_int, pos, 1);
    IF c IN ('9', '0') THEN
      k := k + 1;
      IF substr(dig_int, k, 1) = ' ' AND k < primeiro_zero THEN
        saida_int := saida_int || ' ';
      ELSE
        mostrando := true;
        saida_int := saida_int || CASE WHEN substr(dig_int, k, 1) = ' ' THEN '0' ELSE substr(dig_int, k, 1) END;
      END IF;
    ELSE
      saida_int := saida_int || CASE WHEN NOT mostrando THEN ' '
                                     WHEN c = 'G' THEN nc.grupo_ch ELSE ',' END;
    END IF;
  END LOOP;

  saida_frac := dig_frac;
  IF fm THEN
    -- Fill mode drops trailing zeros that only '9' positions asked for.
    k := n_frac;
    WHILE k > 0 AND substr(parte_frac, k, 1) = '9' AND substr(saida_frac, k, 1) = '0' LOOP
      k := k - 1;
    END LOOP;
    saida_frac := left(saida_frac, k);
  END IF;

  numero := saida_int || CASE WHEN tem_decimal THEN ch_decimal || saida_frac ELSE '' END;
  largura := length(numero);
  numero := ltrim(numero, ' ');
  IF dolar THEN numero := '$' || numero; largura := largura + 1; END IF;

  IF sinal_ini THEN
    numero := lpad(CASE WHEN negativo THEN '-' ELSE '+' END || numero, largura + 1);
  ELSIF sinal_fim THEN
    numero := lpad(numero, largura) || CASE WHEN negativo THEN '-' ELSE '+' END;
  ELSIF menos_fim THEN
    numero := lpad(numero, largura) || CASE WHEN negativo THEN '-' ELSE ' ' END;
  ELSIF colchete THEN
    numero := CASE WHEN negativo THEN lpad('<' || numero || '>', largura + 2)
                   ELSE lpad(' ' || numero || ' ', largura + 2) END;
  ELSE
    numero := lpad(CASE WHEN negativo THEN '-' ELSE '' END || numero, largura + 1);
  END IF;

  IF fm THEN
    numero := btrim(numero, ' ');
  END IF;
  RETURN numero;
END
$$;

CREATE OR REPLACE FUNCTION zelta.to_char(valor double precision, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor::numeric, mascara, nls) $$;
-- Long integers (barcodes, ids) must not pass through floating point.
CREATE OR REPLACE FUNCTION zelta.to_char(valor bigint, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor::numeric, mascara, nls) $$;

-- Dates take the masks PostgreSQL shares with Oracle (DD/MM/YYYY, HH24:MI:SS, MON ...);
-- the numeric NLS characters do not apply to them. No mask: the session's date format.
CREATE OR REPLACE FUNCTION zelta.to_char(valor timestamp, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT pg_catalog.to_char(valor, COALESCE(mascara,
           NULLIF(current_setting('zelta.nls_date_format', true), ''), 'DD/MM/YYYY'))
$$;

CREATE OR REPLACE FUNCTION zelta.to_char(valor timestamptz, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor::timestamp, mascara, nls) $$;

-- Two-argument forms, for callers that name the schema: the session's NLS characters.
CREATE OR REPLACE FUNCTION zelta.to_char(valor numeric, mascara text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor, mascara, NULL::text) $$;
CREATE OR REPLACE FUNCTION zelta.to_char(valor timestamp, mascara text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor, mascara, NULL::text) $$;

-- Label layouts write TO_CHAR(col, mask, 'NLS_NUMERIC_CHARACTERS=...') without a schema.
-- PostgreSQL has no three-argument to_char, so these reach zelta.to_char on the default path.
CREATE OR REPLACE FUNCTION public.to_char(valor numeric, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor, mascara, nls) $$;
CREATE OR REPLACE FUNCTION public.to_char(valor double precision, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor::numeric, mascara, nls) $$;
CREATE OR REPLACE FUNCTION public.to_char(valor bigint, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor::numeric, mascara, nls) $$;
CREATE OR REPLACE FUNCTION public.to_char(valor timestamp, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor, mascara, nls) $$;
CREATE OR REPLACE FUNCTION public.to_char(valor timestamptz, mascara text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zelta.to_char(valor::timestamp, mascara, nls) $$;

-- Session national-language settings: Brazilian numbers and day/month/year dates.
-- DateStyle keeps ISO output (what the client parses) and reads ambiguous input as DMY.
CREATE OR REPLACE FUNCTION zelta.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('zelta.nls_numeric_characters', ',.', false);
  PERFORM set_config('zelta.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
END
$$;

-- Session parameter rows. Each connection sees, inserts and deletes only its own rows:
-- two hosts starting at once must never consume each other's parameters. A row belongs
-- to the backend (process id and start time, so a reused process id sees nothing old).
CREATE OR REPLACE FUNCTION zelta.id_sessao() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT pg_backend_pid()::text || '@'
         || COALESCE((SELECT extract(epoch FROM s.backend_start)::text
                        FROM pg_stat_get_activity(pg_backend_pid()) s), '')
$$;

CREATE TABLE IF NOT EXISTS zelta.zelta_session_dados (
  id_sessao  text NOT NULL DEFAULT zelta.id_sessao(),
  name       varchar(255) NOT NULL,
  c_value    varchar(4000),
  n_value    numeric
);
CREATE INDEX IF NOT EXISTS zelta_session_dados_sessao_idx ON zelta.zelta_session_dados (id_sessao, n_value);

CREATE OR REPLACE VIEW zelta.zelta_session WITH (security_barrier) AS
  SELECT name, c_value, n_value
    FROM zelta.zelta_session_dados
   WHERE id_sessao = zelta.id_sessao()
  WITH CASCADED CHECK OPTION;

-- Rows of sessions that ended without consuming them are removed when new rows arrive.
CREATE OR REPLACE FUNCTION zelta.zelta_session_limpa() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, zelta AS $$
BEGIN
  -- A snapshot cached earlier in this transaction would miss sessions started since.
  PERFORM pg_stat_clear_snapshot();
  -- Without activity data nothing can be told apart: then nothing is removed.
  WITH vivas AS (
    SELECT a.pid::text || '@' || COALESCE(extract(epoch FROM a.backend_start)::text, '') AS id_sessao
      FROM pg_stat_get_activity(NULL) a)
  DELETE FROM zelta.zelta_session_dados d
   WHERE NOT EXISTS (SELECT 1 FROM vivas v WHERE v.id_sessao = d.id_sessao)
     AND EXISTS (SELECT 1 FROM vivas v WHERE v.id_sessao = zelta.id_sessao());
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS zelta_session_limpa ON zelta.zelta_session_dados;
CREATE TRIGGER zelta_session_limpa AFTER INSERT ON zelta.zelta_session_dados
  FOR EACH STATEMENT EXECUTE FUNCTION zelta.zelta_session_limpa();

REVOKE ALL ON zelta.zelta_session_dados FROM PUBLIC;
REVOKE ALL ON zelta.zelta_session_dados FROM zelta_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON zelta.zelta_session TO zelta_user;

-- 1 when the logged-in user may work for the company: the company exists and the user
-- has at least one production line of it (the same table that lists the user's lines).
-- The login counts, not a role taken with SET ROLE, as with Oracle's USER.
CREATE OR REPLACE FUNCTION zelta.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1
             FROM zelta_fis.empresa e
             JOIN zelta_pcp.linha_producao l ON l.codigo_empresa = e.codigo_empresa
             JOIN zelta_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao
            WHERE e.codigo_empresa = p_codigo_empresa
              AND upper(btrim(u.usuario)) = upper(session_user))
         THEN 1 ELSE 0 END
$$;

-- Time between two moments (the second minus the first).
CREATE OR REPLACE FUNCTION zelta.diferenca_data_hora(p_data_inicial timestamp, p_data_final timestamp)
RETURNS interval LANGUAGE sql IMMUTABLE AS $$
  SELECT p_data_final - p_data_inicial
$$;

-- Whole hours of a time span (partial hours do not count; negative spans count down).
CREATE OR REPLACE FUNCTION zelta.horas(p_intervalo interval) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT trunc(extract(epoch FROM p_intervalo) / 3600)
$$;

-- The same for a span written as 'H:MI' or 'H:MI:SS' (hours may exceed 24).
CREATE OR REPLACE FUNCTION zelta.horas(p_intervalo text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF p_intervalo IS NULL OR btrim(p_intervalo) = '' THEN
    RETURN NULL;
  END IF;
  IF btrim(p_intervalo) !~ '^-?[0-9]+(:[0-5][0-9]){1,2}$' THEN
    RAISE EXCEPTION 'Intervalo de horas inválido: %', p_intervalo USING ERRCODE = '22007';
  END IF;
  RETURN zelta.horas(btrim(p_intervalo)::interval);
END
$$;
