/*
 * Prints box labels on a worker thread, one thread per job. CriarEtq clones the named connection
 * and starts the thread, and run then takes the printer lock, numbers each label, prints its main
 * and optional second layout and reports the outcome by signal. imprimirEtiqueta picks the path by
 * layout kind: newer layouts go to the ZPL printer routine, while field-list layouts are turned
 * into a generated SQL query whose rows become text lines or direct printer text. The job record
 * is shared state: run writes each new box number into it, and the parameter builder reads it back
 * when the layout queries are bound.
 */
#include "U_GeraEtiquetaProducao.h"

#include "EtiquetaSql.h"
#include "Impressora.h"
#include "RegrasEtiqueta.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_ZELTA.h"
#include "U_EtiquetaZPL.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_MensagemPadrao.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>

namespace {

// A failed statement inside an open transaction must not spoil it.
template <typename Fn>
void comSavepoint(Database &db, Fn &&fn)
{
    // Outside a transaction fn runs bare, since a savepoint only exists within one. run numbers a
    // box before it opens its own transaction, so that call takes the bare path.
    const bool tx = db.InTransaction();
    if (tx)
        db.ExecSimple(QStringLiteral("SAVEPOINT gera_numero_caixa"));
    try {
        fn();
        if (tx)
            db.ExecSimple(QStringLiteral("RELEASE SAVEPOINT gera_numero_caixa"));
    } catch (...) {
        // The rollback is skipped once the connection is gone, because a further error here would
        // replace the one being rethrown.
        if (tx && db.Connected())
            db.ExecSimple(QStringLiteral("ROLLBACK TO SAVEPOINT gera_numero_caixa"));
        // Rethrown so that the caller decides: gerarNumeroCaixa logs the error and carries on,
        // with the outer transaction still usable.
        throw;
    }
}

} // namespace

// Works in two separately guarded steps. If the factory code lookup fails or finds no row,
// codigoFabricaCodBar keeps the value it came in with and numbering still goes ahead; if the
// second step fails, the result is an empty string.
QString gerarNumeroCaixa(Database &db, double idLinhaProducao, QString &codigoFabricaCodBar)
{
    try {
        comSavepoint(db, [&] {
            Query q(db);
            q.SQL << EtiquetaSql::codigoFabricaLinha();
            q.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsFloat(idLinhaProducao);
            q.Open();
            if (!q.IsEmpty())
                codigoFabricaCodBar = q.FieldByName(QStringLiteral("CODIGO_FABRICA")).AsString();
        });
    } catch (const std::exception &e) {
        qWarning().noquote() << "codigo_fabrica:" << e.what();
    }

    try {
        QString numero;
        comSavepoint(db, [&] {
            Query par(db);
            par.SQL << EtiquetaSql::parametroNumeroEtiqueta();
            par.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsFloat(idLinhaProducao);
            par.Open();
            // A line without a parameter row is not an error: the number is built with an empty
            // format and without the factory code.
            const QString formato = par.IsEmpty() ? QString() : par.FieldByName(QStringLiteral("FORMATO_NUMERO_CAIXA")).AsString();
            const bool imprimeEmpresa = !par.IsEmpty() && par.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).AsInteger() == 1;

            Query seq(db);
            seq.SQL << EtiquetaSql::proximoNumeroCaixa();
            seq.Open();
            const qint64 n = seq.FieldByName(QStringLiteral("SEQUENCIAL")).AsInteger();
            // A line without a factory code prints "000", as the server's own rule does.
            numero = RegrasEtiqueta::numeroCaixa(n, formato, imprimeEmpresa,
                                                 qint64(codigoFabricaCodBar.trimmed().toDouble()));
        });
        return numero;
    } catch (const std::exception &e) {
        qWarning().noquote() << "numero da caixa:" << e.what();
        return {};
    }
}

// ---- Label parameters ----

namespace {


// Returns the first column of the first row, or an invalid QVariant when there is no row. An empty
// param name means the query takes no parameter, and valor is then ignored.
QVariant valorUnico(Database &db, const QString &sql, const QString &param, const QVariant &valor)
{
    Query q(db);
    q.SQL << sql;
    if (!param.isEmpty())
        q.ParamByName(param).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// An unset date becomes an invalid QVariant, which vincular later binds as SQL NULL instead of as
// a date.
QVariant dataOuNulo(const QDateTime &dt)
{
    return dt.isValid() ? QVariant(dt) : QVariant();
}

} // namespace

// Goes through a fixed vocabulary and adds just the names the query asks for, compared in upper
// case. A name outside the vocabulary gets no entry and no error here; the caller finds it missing
// when it binds the query.
std::unique_ptr<TParametrosEtiquetaList> montarParametrosEtiqueta(Database &db, const TEtiqueta &etq,
                                                                  const QStringList &nomesSql, bool listaCampos)
{
    auto lista = std::make_unique<TParametrosEtiquetaList>();
    QStringList pedidos;
    for (const QString &n : nomesSql)
        pedidos << n.toUpper();
    auto quer = [&](const char *nome) { return pedidos.contains(QLatin1String(nome)); };
    auto add = [&](const char *nome, const QVariant &valor, TFieldType tipo) {
        if (quer(nome))
            lista->Add(QString::fromLatin1(nome), valor, tipo);
    };

    QVariant empresa;
    if (quer("CODIGO_EMPRESA") || quer("EMPRESA")) {
        // One lookup serves both CODIGO_EMPRESA and EMPRESA. With a production line the company
        // comes from the database, and without one from the record.
        empresa = etq.idLinhaProducao != 0
                      ? valorUnico(db, EtiquetaSql::empresaLinha(), QStringLiteral("ID_LINHA_PRODUCAO"), etq.idLinhaProducao)
                      : etq.codigoEmpresa;
        // Without listaCampos, a line that has no company leaves the parameter null; the fallback
        // to the record is for field-list layouts alone.
        if (listaCampos && (!empresa.isValid() || empresa.isNull()))
            empresa = etq.codigoEmpresa;
    }
    add("ID_LOTE_ENTRADA", etq.idLoteEntrada, ftFloat);
    add("NUMERO_CAIXA", etq.numeroCaixa, ftString);
    add("ID_IDIOMA", etq.idIdioma, ftFloat);
    // The explicit test matters because add receives its value already computed: without it the
    // station lookup would hit the database even for layouts that never name MAQUINA.
    // EMPRESA_CONECTADA below is guarded for the same reason.
    if (quer("MAQUINA"))
        add("MAQUINA", valorUnico(db, EtiquetaSql::maquinaEstacao(), QStringLiteral("ESTACAO"), NomeEstacao()), ftString);
    add("DATA_IMPRESSA", dataOuNulo(etq.dataImpressa), ftDateTime);
    add("DATA_PRODUCAO", dataOuNulo(etq.dataProducao), ftDateTime);
    // Some names are aliases: DATA carries the same value as DATA_PRODUCAO, and PESO the same as
    // PESO_LIQUIDO. A change to one source field therefore shows up under both names.
    add("DATA", dataOuNulo(etq.dataProducao), ftDateTime);
    add("PESO", etq.pesoLiquido, ftFloat);
    add("NUMERO_LOTE", etq.numeroLote, ftFloat);
    add("DATA_VALIDADE", dataOuNulo(etq.dataValidade), ftDateTime);
    add("QUANTIDADE", etq.qtdPC, ftFloat);
    add("CODIGO_PRODUTO", etq.codigoProduto, ftString);
    add("TARA_CAIXA", etq.taraCaixa, ftFloat);
    add("TARA_EMBALAGEM", etq.taraEmbalagem, ftFloat);
    add("PESO_BRUTO", etq.pesoBruto, ftFloat);
    add("PESO_LIQUIDO", etq.pesoLiquido, ftFloat);
    add("SEQUENCIAL_PRODUTO", etq.sequencialProduto, ftFloat);
    add("CODIGO_EMPRESA", empresa, ftFloat);
    add("EMPRESA", empresa, ftFloat);
    add("CLIENTE", etq.codigoCliente, ftFloat);
    add("CODIGO_FABRICA", etq.codigoFabricaCodBar, ftString);
    add("PRODUTO_SIMILAR", etq.codigoProdutoSimilar, ftString);
    add("SEQUENCIAL_PRODUTO_SIMILAR", etq.sequencialProdutoSimilar, ftFloat);
    add("ID_CARCACA_PESAGEM", etq.idCarcacaPesagem, ftFloat);
    add("CRACHA", etq.cracha, ftString);
    add("DATA_ABATE", etq.dataAbate, ftDateTime);
    if (quer("EMPRESA_CONECTADA"))
        add("EMPRESA_CONECTADA", valorUnico(db, EtiquetaSql::empresaAtual(), {}, {}), ftFloat);
    add("ID_PALLET", etq.idPallet, ftFloat);
    add("ID_GANCHEIRA", etq.idGancheira, ftFloat);
    add("BANDA", etq.banda, ftInteger);
    add("RASTREABILIDADE", etq.rastreabilidade, ftString);
    add("ID_TABELA_PCP", etq.idTabelaPcp, ftFloat);
    add("ID_ITEM_TABELA_PCP", etq.idItemTabelaPcp, ftFloat);
    return lista;
}

// ---- The generator ----

QMutex &TGeraEtiquetaTesteira::travaImpressora()
{
    // Created on first use and shared by every job in the process, so jobs for different printers
    // also wait for each other.
    static QMutex trava;
    return trava;
}

// Takes ownership of the cloned connection, which run uses and then releases. The name kept in
// dataBaseNameThread follows the same "data_base" fallback as CriarEtq.
TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &etq, std::unique_ptr<Database> db)
    : etiqueta(etq), db_(std::move(db))
{
    const QString nome = etq.dataBaseName.trimmed();
    dataBaseNameThread = nome.isEmpty() ? QStringLiteral("data_base") : nome;
}

// Destroying a QThread that is still running aborts the program, so this blocks until run has
// returned. On the usual path, deleteLater after finished, there is nothing left to wait for.
TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
    wait();
}

// The clone is made on the caller's thread before the worker exists, so a connection problem is
// reported at once and no thread has to be undone. The worker never uses the original connection.
TGeraEtiquetaTesteira *TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta &etq, bool etqInterna)
{
    Q_ASSERT(!etqInterna); // internal labels are not printed by this module
    Q_UNUSED(etqInterna);
    const QString nome = etq.dataBaseName.trimmed().isEmpty() ? QStringLiteral("data_base") : etq.dataBaseName.trimmed();
    std::unique_ptr<Database> clone;
    try {
        Database *origem = Database::FindDatabase(nome);
        if (!origem)
            throw std::runtime_error(QStringLiteral("Connection '%1' not found").arg(nome).toStdString());
        clone = origem->Clone();
    } catch (const std::exception &e) {
        MostraMensagemPadrao(QCoreApplication::translate("U_GeraEtiquetaProducao", "Etiqueta não impressa: sem conexão para o gerador de etiquetas.") + u'\n' +
                                 QString::fromUtf8(e.what()),
                             20, true);
        return nullptr;
    }
    auto *g = new TGeraEtiquetaTesteira(etq, std::move(clone));
    // Freed by the UI thread's loop, whoever started the job.
    if (QCoreApplication::instance() && g->thread() != QCoreApplication::instance()->thread())
        g->moveToThread(QCoreApplication::instance()->thread());
    // Connected before start, so that even a job that ends immediately is still freed.
    connect(g, &QThread::finished, g, &QObject::deleteLater);
    g->start();
    return g;
}

// Copies the message into the public fields first, so they hold the last message of the job after
// it has been shown.
void TGeraEtiquetaTesteira::mostrarMensagem(const QString &texto, int tamanhoFonte, bool somErro)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    MostraMensagemPadrao(mensagemSincronizada, tamanhoFonteMsg, disparaSomErro);
}

// run calls this inside the second-copy transaction, so the mark disappears again if the label
// does not print.
void TGeraEtiquetaTesteira::marcarSegundaVia(int valor)
{
    Query q(*db_);
    q.SQL << EtiquetaSql::marcarSegundaVia();
    q.ParamByName(QStringLiteral("SEGUNDA_VIA")).AsInteger(valor);
    q.ParamByName(QStringLiteral("NUMERO_CAIXA")).AsString(etiqueta.numeroCaixa);
    q.ExecSQL();
}

// Two separate results: the return value says whether the job may go on, impressa says whether
// this label was printed. A true return with impressa false is a label that failed while the next
// ones are still tried.
bool TGeraEtiquetaTesteira::imprimirEtiqueta(bool secundaria, bool &impressa)
{
    impressa = false;
    const double idLayout = secundaria ? etiqueta.idLayoutImpressaoSecundaria : etiqueta.idLayoutImpressao;
    // No second layout counts as printed, so run's combined result stays that of the main label.
    // An id of 0.75 truncates to 0 and is treated as none.
    if (secundaria && std::trunc(idLayout) < 1) {
        impressa = true;
        return true;
    }
    QLocale l;
    // Without this, id 12345 could appear in messages with a thousands separator, such as
    // "12.345", and be hard to match to the layout.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString id = l.toString(idLayout, 'g', 15);

    Query layout(*db_);
    layout.SQL << EtiquetaSql::layout();
    layout.ParamByName(QStringLiteral("ID_LAYOUT")).AsFloat(idLayout);
    layout.Open();
    if (layout.IsEmpty()) {
        mostrarMensagem(QCoreApplication::translate("U_GeraEtiquetaProducao", "Verifique a existência do Layout Informado(") + id + QCoreApplication::translate("U_GeraEtiquetaProducao", ")!"), 20, true);
        return false;
    }
    if (layout.FieldByName(QStringLiteral("NOVO_LAYOUT")).AsInteger() == 1) {
        // Errors caught here cost one label, since the method still returns true. An error in the
        // layout query above is not caught here: it reaches run and ends the whole job.
        try {
            Query sqlLayout(*db_);
            sqlLayout.SQL << layout.FieldByName(QStringLiteral("SQL")).AsString();
            const auto params = montarParametrosEtiqueta(*db_, etiqueta, sqlLayout.Params());
            impressa = imprimirEtiquetaZPL(*db_, *params, Impressora::portaDaEstacao(*db_, etiqueta.portaImpressora),
                                           etiqueta.sqlFixaImpressao, {}, idLayout);
        } catch (const std::exception &e) {
            mostrarMensagem(exceptionMessage(e), 20, true);
            impressa = false;
        }
        return true;
    }
    return imprimirListaCampos(idLayout, layout.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                               layout.FieldByName(QStringLiteral("SQL")).AsString(),
                               layout.FieldByName(QStringLiteral("ATIVO")).AsInteger() != 0, impressa);
}

namespace {

// Makes an SQL string literal by doubling inner quotes: D'AGUA becomes 'D''AGUA'.
QString aspas(const QString &t)
{
    return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Quoted identifiers keep their exact case, so both the renamed columns and the references to them
// must be lower-cased by the caller in the same way.
QString identificador(const QString &t)
{
    return u'"' + QString(t).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Decides how a column is turned into text: the first group gets a number mask, the second a date
// mask, and any other type is cast to text, where the field's format is not used.
TipoColuna tipoDoCampo(const Field &f)
{
    switch (f.TypeOid()) {
    case 20: case 21: case 23: case 700: case 701: case 1700:
        return TipoColuna::Numero;
    case 1082: case 1114: case 1184:
        return TipoColuna::DataHora;
    default:
        return TipoColuna::Texto;
    }
}

} // namespace

// Builds SELECT <fields> FROM (<data query>) D("col1", "col2"). For example, record 1, type V,
// content "Peso" and format 990D00 over a numeric column PESO gives zelta.to_char("peso",
// '990D00', ...) AS X1.
QString montarConsultaListaCampos(const QList<CampoLayout> &campos, const QList<QPair<QString, TipoColuna>> &colunasDados,
                                  const QString &sqlDados, bool &direto)
{
    direto = false;
    QHash<QString, TipoColuna> tipos;
    QStringList renomes;
    for (const auto &c : colunasDados) {
        tipos.insert(c.first.toUpper(), c.second);
        renomes << identificador(c.first.toLower());
    }
    // The rename list works by position, so colunasDados must hold all columns of the data query
    // in their order. With an empty list the subquery keeps its own column names.
    const QString origem = QStringLiteral(") D") + (renomes.isEmpty() ? QString() : u'(' + renomes.join(QStringLiteral(", ")) + u')');
    QStringList colunas;
    for (const CampoLayout &c : campos) {
        if (c.tipo.compare(u"U", Qt::CaseInsensitive) == 0)
            direto = true;
        // direto stays set for the fields that follow, so orders 1 (V), 1 (U) and 2 (V) give X1,
        // X1UNICODE and X2UNICODE.
        const QString alias = QStringLiteral("X") + QString::number(c.ordemRegistro) + (direto ? QStringLiteral("UNICODE") : QString());
        const bool variavel = c.tipo.compare(u"V", Qt::CaseInsensitive) == 0 || c.tipo.compare(u"U", Qt::CaseInsensitive) == 0;
        const QString col = identificador(c.conteudo.trimmed().toLower());
        // A name that is not among the data columns falls back to text; the generated query then
        // refers to a column that does not exist, and the database reports it when the query
        // opens.
        const TipoColuna tipo = variavel ? tipos.value(c.conteudo.trimmed().toUpper(), TipoColuna::Texto) : TipoColuna::Texto;
        QString expr;
        // Constants are used untrimmed, so their leading and trailing spaces survive into the
        // expression, unlike column names, which are trimmed before the lookup.
        if (!variavel)
            expr = aspas(c.conteudo);
        else if (tipo == TipoColuna::Numero)
            expr = QStringLiteral("zelta.to_char(%1, %2, 'NLS_NUMERIC_CHARACTERS='',.''')").arg(col, aspas(c.formato));
        else if (tipo == TipoColuna::DataHora)
            expr = QStringLiteral("zelta.to_char(%1, %2)").arg(col, aspas(c.formato));
        else
            expr = QStringLiteral("CAST(%1 AS text)").arg(col);
        // RPAD both pads and cuts: at width 4, "AB" becomes "AB" plus two spaces and "ABCDEF"
        // becomes "ABCD". Numbers are trimmed first, because a mask can leave leading blanks that
        // would use up the width. A fixed field ignores eliminaEspacoVazio.
        if (c.fixo)
            expr = QStringLiteral("RPAD(%1, %2)")
                       .arg(variavel && tipo == TipoColuna::Numero ? QStringLiteral("TRIM(%1)").arg(expr) : expr)
                       .arg(qMax(0, c.tamanho));
        else if (c.eliminaEspacoVazio)
            expr = QStringLiteral("TRIM(%1)").arg(expr);
        colunas << expr + QStringLiteral(" AS ") + alias;
    }
    // A layout without fields still yields one row per data row, so the caller can tell an empty
    // data query from a layout that has nothing to show.
    if (colunas.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + origem;
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", \r")) + QStringLiteral("   FROM (") + sqlDados + origem;
}

// Only neighbouring columns are joined, so a prefix that returns later starts a new line. Names
// X1, X1, X2 with values "A", "B", " C " give "AB" and "C". A name without "_" is its own prefix,
// and a missing value counts as empty.
QStringList linhasListaCampos(const QStringList &nomes, const QStringList &valores)
{
    QStringList linhas;
    if (nomes.isEmpty())
        return linhas;
    QString grupo = nomes.first().section(u'_', 0, 0);
    QString acumulado;
    for (int i = 0; i < nomes.size(); ++i) {
        const QString g = nomes[i].section(u'_', 0, 0);
        if (g != grupo) {
            linhas << acumulado.trimmed();
            acumulado.clear();
            grupo = g;
        }
        acumulado += valores.value(i);
    }
    // The last group has no change of prefix after it, so it is added here.
    linhas << acumulado.trimmed();
    return linhas;
}

// Opens the data query twice: first as it stands, to learn its column names and types, then
// wrapped by montarConsultaListaCampos to produce the output. The result is either sent straight
// to the printer or written to a temporary file that is printed and removed.
bool TGeraEtiquetaTesteira::imprimirListaCampos(double idLayout, const QString &descricao, const QString &sqlLayout,
                                                bool ativo, bool &impressa)
{
    impressa = false;
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString id = l.toString(idLayout, 'g', 15);

    // The working file: a name no earlier label holds.
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("ZELTA")) + u'/';
    QDir().mkpath(pasta);
    QString arquivo = pasta + QStringLiteral("etiqueta_") + etiqueta.numeroCaixa;
    // The first clash adds a time stamp to the name, and later ones add _1 to _10 as well. If all
    // of these are taken, false is returned and the job stops.
    for (int tentativa = 0; QFile::exists(arquivo); ++tentativa) {
        if (tentativa >= 11)
            return false;
        arquivo = pasta + QStringLiteral("etiqueta_") + etiqueta.numeroCaixa +
                  QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hh_mm_ss")) +
                  (tentativa ? QStringLiteral("_%1").arg(tentativa) : QString());
    }
    if (!ativo) {
        mostrarMensagem(QCoreApplication::translate("U_GeraEtiquetaProducao", "O Layout Informado(") + id + QCoreApplication::translate("U_GeraEtiquetaProducao", ") encontra-se inativo! Por favor, verifique!"), 20, true);
        return false;
    }
    try {
        // A fixed query in the job record replaces the layout's own; the layout's field list still
        // applies to its columns.
        const QString sqlDados = etiqueta.sqlFixaImpressao.trimmed().isEmpty() ? sqlLayout : etiqueta.sqlFixaImpressao;
        Query dados(*db_);
        dados.SQL << sqlDados;
        auto params = montarParametrosEtiqueta(*db_, etiqueta, dados.Params(), true);
        // Used for both the data query and the generated one, which contains the same parameters
        // because the data query is embedded in it.
        auto vincular = [&](Query &q) {
            for (const QString &n : q.Params()) {
                const TParametrosEtiqueta *p = params->GetParam(n);
                if (!p)
                    continue; // left unbound: the data layer names it in its error
                // Nulls must be handled first: the conversions below would turn a missing number
                // into 0 and missing text into an empty string.
                if (p->valor.isNull() || !p->valor.isValid())
                    q.ParamByName(n).SetNull();
                else if (n.compare(u"DATA_VALIDADE", Qt::CaseInsensitive) == 0)
                    q.ParamByName(n).AsDate(p->valor.toDateTime().date());
                else if (p->tipoDados == ftDateTime)
                    q.ParamByName(n).AsDateTime(p->valor.toDateTime());
                else if (p->tipoDados == ftString)
                    q.ParamByName(n).AsString(p->valor.toString());
                else if (p->tipoDados == ftInteger)
                    q.ParamByName(n).AsInteger(p->valor.toLongLong());
                else
                    q.ParamByName(n).AsFloat(p->valor.toDouble());
            }
        };
        vincular(dados);
        dados.Open();
        // Taken from the open result, because the generated query needs every column by position
        // and its type to choose a mask.
        QList<QPair<QString, TipoColuna>> colunasDados;
        for (int i = 0; i < dados.FieldCount(); ++i)
            colunasDados.append({dados.Fields(i).FieldName(), tipoDoCampo(dados.Fields(i))});

        QList<CampoLayout> campos;
        {
            Query q(*db_);
            q.SQL << EtiquetaSql::camposLayout();
            q.ParamByName(QStringLiteral("ID_LAYOUT")).AsFloat(idLayout);
            q.Open();
            // The order of these rows fixes the order of the output columns, and with it which
            // fields end up on the same printed line.
            for (q.First(); !q.Eof(); q.Next())
                campos << CampoLayout{int(q.FieldByName(QStringLiteral("ORDEM_REGISTRO")).AsInteger()),
                                      q.FieldByName(QStringLiteral("FIXO")).AsInteger() == 1,
                                      q.FieldByName(QStringLiteral("TIPO")).AsString(),
                                      q.FieldByName(QStringLiteral("FORMATO")).AsString(),
                                      int(q.FieldByName(QStringLiteral("TAMANHO")).AsInteger()),
                                      q.FieldByName(QStringLiteral("CONTEUDO")).AsString(),
                                      q.FieldByName(QStringLiteral("ELIMINA_ESPACO_VAZIO")).AsInteger() == 1};
        }
        bool direto = false;
        Query saida(*db_);
        saida.SQL << montarConsultaListaCampos(campos, colunasDados, sqlDados, direto);
        Impressaodll = direto;
        vincular(saida);
        saida.Open();
        // No row means no label: the operator sees every parameter that was bound, impressa stays
        // false, and the true return lets the job go on to its next label.
        if (saida.IsEmpty()) {
            QString texto = QCoreApplication::translate("U_GeraEtiquetaProducao", "Etiqueta não impressa, faça a pesagem novamente.Layout (") + id + QCoreApplication::translate("U_GeraEtiquetaProducao", ") ! Parametros: ");
            for (int i = 0; i < params->Count(); ++i)
                texto += u'\n' + params->Get(i)->nome + QStringLiteral(" = ") + params->Get(i)->valor.toString();
            texto += u'\n' + QCoreApplication::translate("U_GeraEtiquetaProducao", "Total parametros: ") + QString::number(params->Count());
            mostrarMensagem(texto, 20, true);
            return true;
        }
        const QStringList nomesSaida = saida.FieldNames();
        // A value from the data (a description holding ^ or ~) prints as text, never as printer commands.
        QList<bool> variaveis;
        // One flag per field lines up with the output columns, since the builder adds one column
        // for each field in the same order.
        for (const CampoLayout &c : campos)
            variaveis << (c.tipo.compare(u"V", Qt::CaseInsensitive) == 0 || c.tipo.compare(u"U", Qt::CaseInsensitive) == 0);
        QStringList linhas;
        QString textoDireto;
        QString impresso;
        for (saida.First(); !saida.Eof(); saida.Next()) {
            QStringList valores;
            for (int i = 0; i < saida.FieldCount(); ++i) {
                const QString v = saida.Fields(i).AsString();
                // The name is compared without regard to case because the alias is unquoted in the
                // SQL and the server may fold it.
                valores << (direto && nomesSaida[i].contains(QStringLiteral("UNICODE"), Qt::CaseInsensitive)
                                ? HexParaTexto(v.toLatin1())
                                : v);
            }
            // Runs after the hex decoding, so it works on the text that will really be printed and
            // not on its hex digits.
            valores = EtiquetaZPL::valoresSeguros(valores, variaveis, impresso);
            // Direct text is joined with no line breaks between columns or rows; the other mode
            // builds lines from the column prefixes.
            if (direto)
                textoDireto += valores.join(QString());
            else
                linhas << linhasListaCampos(nomesSaida, valores);
        }
        if (idLayout != 0)
            SetarDataUtilizacaoLayout(db_->DatabaseName(), idLayout);
        if (direto) {
            enviarTextoImpressora(textoDireto, Impressora::portaDaEstacao(*db_, etiqueta.portaImpressora));
            impressa = true;
            return true;
        }
        {
            // The inner block closes the file, and so flushes it, before the port call reads it.
            // An open failure is thrown so that it takes the same message path as a query error.
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
                throw std::runtime_error(f.errorString().toStdString());
            for (const QString &linha : linhas)
                f.write(linha.toLocal8Bit() + '\n');
        }
        // The call returns true on failure, hence the negation.
        impressa = !imprimirArquivoPorta(arquivo, Impressora::portaDaEstacao(*db_, etiqueta.portaImpressora));
        QFile::remove(arquivo);
    } catch (const std::exception &e) {
        // The name was free when it was chosen, so this removes at most this label's own partial
        // file. The message that follows is the label's only failure report, as the method still
        // returns true.
        QFile::remove(arquivo);
        mostrarMensagem(QCoreApplication::translate("U_GeraEtiquetaProducao", "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !") + u'\n' + id + QStringLiteral(" - ") +
                            descricao + u'!' + QStringLiteral("\n\n") + exceptionMessage(e),
                        9, true);
        impressa = false;
    }
    return true;
}

// The lock is taken before any work and held through messages and pauses until the method returns,
// so a message waiting for the operator also holds back the other jobs.
void TGeraEtiquetaTesteira::run()
{
    QMutexLocker trava(&travaImpressora());
    FprocessoTerminado.storeRelease(0);
    int contador = 0;
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    try {
        // A request to stop is noticed between labels; one already being printed is finished
        // first.
        for (int i = 0; i < etiqueta.qtdEtiquetas && !isInterruptionRequested(); ++i) {
            ++contador;
            // With three labels and a number given, the first keeps it and the second and third
            // get new ones; with no number given, all three are generated. A number that
            // numeroIsento accepts is kept for the whole job.
            if (!RegrasEtiqueta::numeroIsento(etiqueta.numeroCaixa) && (etiqueta.numeroCaixa.isEmpty() || contador > 1))
                etiqueta.numeroCaixa = gerarNumeroCaixa(*db_, etiqueta.idLinhaProducao, etiqueta.codigoFabricaCodBar);
            validouEtq = true;
            bool parar = false;
            etiquetaImpressa = false;
            if (etiqueta.imprimeTesteira) {
                // A second copy is recorded only when it reached the printer.
                std::unique_ptr<Transaction> tx;
                // The transaction opens before printing and is decided after it, so the reprint
                // mark and its reason are stored together or not at all.
                if (etiqueta.seta2ViaImpressa) {
                    tx = std::make_unique<Transaction>(*db_);
                    marcarSegundaVia(1);
                    Query q(*db_);
                    q.SQL << EtiquetaSql::registrarSegundaVia();
                    q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).SetValue(etiqueta.idLoteEntrada);
                    q.ParamByName(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA")).SetValue(etiqueta.idMotivoSegundaVia);
                    q.ParamByName(QStringLiteral("ESTACAO")).AsString(etiqueta.nomeTerminal);
                    q.ExecSQL();
                }
                bool impressa = false;
                parar = !imprimirEtiqueta(false, impressa);
                // The second layout is tried only after the main one printed, and it overwrites
                // impressa. If it fails, the label counts as not printed and the second-copy
                // record is rolled back, even though the main label came out.
                if (!parar && impressa)
                    parar = !imprimirEtiqueta(true, impressa);
                etiquetaImpressa = !parar && impressa;
                if (tx) {
                    if (etiquetaImpressa)
                        tx->Commit();
                    else
                        tx->Rollback();
                }
            }
            // Sent before the stop check, so listeners also hear about the label that ended the
            // job.
            emit etiquetaProcessada(contador, etiqueta.numeroCaixa, etiqueta.imprimeTesteira && etiquetaImpressa);
            if (parar)
                break;
            // Gives the printer time between labels; a label that failed to print is not followed
            // by a pause.
            if (validouEtq && (etiquetaImpressa || !etiqueta.imprimeTesteira))
                pauseFor(800);
        }
    } catch (const std::exception &e) {
        // An error that reaches this point ends the job: the remaining labels are not tried, and
        // no signal is sent for the current one.
        etiquetaImpressa = false;
        mostrarMensagem(exceptionMessage(e), 20, true);
    }
    // The connection is released on the thread that used it, before the flag is set, so
    // processoTerminado being true also means the clone is gone.
    db_.reset();
    FprocessoTerminado.storeRelease(1);
}
